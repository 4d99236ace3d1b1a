#include "StringGrid.h"

#include "TypedKeys.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <limits>

namespace hookelab {

// The cells' texts, column by column within a row.
class StringGridModel : public QAbstractTableModel {
public:
    StringGridModel(int colCount, int rowCount, QObject* parent)
        : QAbstractTableModel(parent), m_cols(colCount), m_rows(rowCount),
          m_texts(static_cast<qsizetype>(colCount) * rowCount) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_cols;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.isValid() &&
            (role == Qt::AccessibleTextRole || role == Qt::AccessibleDescriptionRole))
            return accessibleText(index, role);
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return m_texts.at(slot(index.column(), index.row()));
    }

    // Column titles for screen readers; the grid shows no header of its own.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return section >= 0 && section < m_titles.size() ? m_titles.at(section) : QString();
        return QString::number(section + 1);
    }

    void setColumnTitles(const QStringList& titles) {
        m_titles = titles;
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    }

    QString columnTitle(int col) const {
        return col >= 0 && col < m_titles.size() ? m_titles.at(col) : QString();
    }

    // A cell as a screen reader names it: its column's title and its row.
    QString cellName(int col, int row) const {
        const QString title = columnTitle(col);
        return QStringLiteral("%1, строка %2")
            .arg(title.isEmpty() ? QString::number(col + 1) : title)
            .arg(row + 1);
    }

    // An empty cell would be announced as nothing at all, so it is named by its place; every
    // cell tells its place as its description.
    QVariant accessibleText(const QModelIndex& index, int role) const {
        const QString place = cellName(index.column(), index.row());
        if (role == Qt::AccessibleDescriptionRole)
            return place;
        return text(index.column(), index.row()).isEmpty() ? place : QString();
    }

    // Not editable through the item-view machinery: the grid runs its own editor.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    bool contains(int col, int row) const {
        return col >= 0 && col < m_cols && row >= 0 && row < m_rows;
    }

    QString text(int col, int row) const {
        return contains(col, row) ? m_texts.at(slot(col, row)) : QString();
    }

    void setText(int col, int row, const QString& text) {
        if (!contains(col, row) || m_texts.at(slot(col, row)) == text)
            return;
        m_texts[slot(col, row)] = text;
        const QModelIndex cell = index(row, col);
        emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
    }

private:
    qsizetype slot(int col, int row) const { return static_cast<qsizetype>(row) * m_cols + col; }

    int m_cols;
    int m_rows;
    QList<QString> m_texts;
    QStringList m_titles;
};

namespace {

// Far more characters than a cell shows: a pasted text may run to megabytes, and laying all of
// it out for every repaint would stall the table.
constexpr qsizetype kCharactersOnView = 1024;

// The start of a cell's text that is all a cell can show, cut between whole characters.
QString onView(const QString& text) {
    if (text.size() <= kCharactersOnView)
        return text;
    qsizetype end = kCharactersOnView;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

// A cell: window-coloured, or in the selection colours whenever it is selected, even without
// focus; its text 2 px in from the top-left corner and clipped to the cell.
class StringGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup group =
            option.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
        const QRect cell = option.rect;
        painter->save();
        painter->setClipRect(cell);
        painter->fillRect(
            cell, option.palette.brush(group, selected ? QPalette::Highlight : QPalette::Base));
        painter->setFont(option.font);
        painter->setPen(
            option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(cell.adjusted(2, 2, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          onView(index.data(Qt::DisplayRole).toString()));
        if (option.state & QStyle::State_HasFocus) {
            // A dotted frame of every other pixel, as focus rectangles are drawn on Windows.
            QPen pen(
                option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
            pen.setWidth(0);
            pen.setDashPattern({1.0, 1.0});
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(cell.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }
};

} // namespace

// The in-place editor: a frameless line edit over the current cell whose typed characters
// all go through the grid, so that the grid's handler sees them before they edit the text.
//
// A line edit lays out and draws its whole text on every change, which for a pasted text of
// megabytes takes most of a second a key. So a text longer than twice kOnView characters is
// held as the part around the caret, on view and edited in the line edit, and the parts
// before and after it; the part on view moves with the caret, and Home and End go to the ends
// of the whole text. While the whole text is selected (as on opening), what replaces,
// deletes, cuts or copies the selection acts on all of it; a selection made with the mouse or
// Shift reaches as far as the part on view. The context menu gets the whole text.
class StringGridEditor : public QLineEdit {
public:
    static constexpr qsizetype kOnView = 2048;

    explicit StringGridEditor(StringGrid* grid) : QLineEdit(grid->viewport()), m_grid(grid) {
        setFrame(false);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The line edit keeps 2 px left and 1 px top; one more on top puts the text where the
        // cell draws it, so it does not move when editing starts.
        setTextMargins(0, 1, 0, 0);
        // A cell holds whatever is pasted into it, not the line edit's default 32,767 characters:
        // the check must judge the whole text.
        setMaxLength(std::numeric_limits<int>::max());
        setFocusPolicy(Qt::ClickFocus);
        connect(this, &QLineEdit::selectionChanged, this, [this] {
            if (!selectsAllOnView())
                m_allSelected = false;
        });
        connect(this, &QLineEdit::cursorPositionChanged, this, [this] { followCaret(); });
        hide();
    }

    // The cell's whole text.
    QString wholeText() const { return m_before + text() + m_after; }

    // Shows `whole`, all of it selected.
    void open(const QString& whole) {
        showAround(whole, 0);
        selectEverything();
    }

    // Shows `whole` with the caret at its end, as QLineEdit::setText() leaves it.
    void replaceWhole(const QString& whole) { showAround(whole, whole.size()); }

    // One typed character, as typeIntoEditor() applies it.
    void type(QChar key) {
        switch (key.unicode()) {
        case 1:
            selectEverything();
            return;
        case 3:
            copyText();
            return;
        case 8:
            if (replacesAll()) {
                replaceWhole(QString());
                return;
            }
            break;
        case 22:
            pasteText();
            return;
        case 24:
            cutText();
            return;
        default:
            if (key.unicode() >= 32 && key.unicode() != 127) {
                insertText(QString(key));
                return;
            }
            break;
        }
        typeIntoEditor(*this, key);
    }

    void copyText() {
        if (replacesAll())
            QGuiApplication::clipboard()->setText(wholeText());
        else
            copy();
    }

    void cutText() {
        copyText();
        deleteSelection();
    }

    void pasteText() { insertText(QGuiApplication::clipboard()->text()); }

    void deleteSelection() {
        if (replacesAll())
            replaceWhole(QString());
        else if (hasSelectedText())
            del();
    }

protected:
    bool event(QEvent* event) override {
        // Keys that type characters belong to the grid's handler, not to window shortcuts.
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!typedCharacters(key).isEmpty() || isClipboardKey(key)) {
                event->accept();
                return true;
            }
        }
        return QLineEdit::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (m_grid->navigate(event))
            return;
        // The clipboard keys that type no character work unfiltered.
        const Qt::KeyboardModifiers mods =
            event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (event->key() == Qt::Key_Insert && mods == Qt::ShiftModifier) {
            pasteText();
            return;
        }
        if (event->key() == Qt::Key_Insert && mods == Qt::ControlModifier) {
            copyText();
            return;
        }
        if (event->key() == Qt::Key_Delete && mods == Qt::ShiftModifier) {
            cutText();
            return;
        }
        if (event->key() == Qt::Key_Delete && mods == Qt::NoModifier && replacesAll()) {
            replaceWhole(QString());
            return;
        }
        if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End) && held() &&
            !(mods & Qt::ShiftModifier)) {
            const QString whole = wholeText();
            showAround(whole, event->key() == Qt::Key_Home ? 0 : whole.size());
            return;
        }
        const QString keys = typedCharacters(event);
        if (!keys.isEmpty()) {
            m_grid->typeCharacters(keys);
            return;
        }
        // Text the grid does not take as typed characters is never inserted past its handler.
        if (typesText(event)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        // What the line edit leaves (F2, Insert …) stops here rather than reaching the grid.
        event->accept();
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        if (event->preeditString().isEmpty() && event->replacementLength() == 0 &&
            !event->commitString().isEmpty()) {
            m_grid->typeCharacters(event->commitString());
            event->accept();
            return;
        }
        QLineEdit::inputMethodEvent(event);
    }

    // The line edit's own menu acts on what the line edit holds: the whole text, for once, with
    // the selection it had. The part on view comes back as soon as the caret moves or a key
    // edits the text.
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (held()) {
            const bool all = replacesAll();
            const qsizetype from =
                m_before.size() + (hasSelectedText() ? selectionStart() : cursorPosition());
            const qsizetype length = hasSelectedText() ? selectionLength() : 0;
            const QString whole = wholeText();
            m_before.clear();
            m_after.clear();
            m_moving = true;
            setText(whole);
            if (all)
                selectAll();
            else if (length > 0)
                setSelection(static_cast<int>(from), static_cast<int>(length));
            else
                setCursorPosition(static_cast<int>(from));
            m_moving = false;
        }
        QLineEdit::contextMenuEvent(event);
    }

    bool focusNextPrevChild(bool next) override {
        m_grid->leaveByTab(next);
        return true;
    }

private:
    static bool isClipboardKey(const QKeyEvent* event) {
        const Qt::KeyboardModifiers mods =
            event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        return (event->key() == Qt::Key_Insert && mods != Qt::NoModifier) ||
               (event->key() == Qt::Key_Delete && mods == Qt::ShiftModifier);
    }

    bool held() const { return !m_before.isEmpty() || !m_after.isEmpty(); }

    bool selectsAllOnView() const {
        return hasSelectedText() && selectionStart() == 0 && selectionLength() == text().size();
    }

    // Whether what edits the selection must act on text beyond the part on view.
    bool replacesAll() const { return m_allSelected && held() && selectsAllOnView(); }

    void selectEverything() {
        selectAll();
        m_allSelected = true;
    }

    // `inserted` in place of the selection, or at the caret.
    void insertText(const QString& inserted) {
        if (replacesAll()) {
            replaceWhole(inserted);
            return;
        }
        if (text().size() + inserted.size() <= 2 * kOnView) {
            insert(inserted);
            return;
        }
        const qsizetype from = hasSelectedText() ? selectionStart() : cursorPosition();
        const qsizetype removed = hasSelectedText() ? selectionLength() : 0;
        const QString onView = text();
        showAround(m_before + onView.left(from) + inserted + onView.mid(from + removed) + m_after,
                   m_before.size() + from + inserted.size());
    }

    // Puts the part of `whole` around `caret` on view, the caret at `caret`.
    void showAround(const QString& whole, qsizetype caret) {
        m_allSelected = false;
        qsizetype start = 0;
        qsizetype end = whole.size();
        if (whole.size() > 2 * kOnView) {
            start = std::clamp<qsizetype>(caret - kOnView / 2, 0, whole.size() - kOnView);
            end = start + kOnView;
            // Never between the two halves of a surrogate pair.
            if (start > 0 && whole.at(start).isLowSurrogate())
                --start;
            if (end < whole.size() && whole.at(end).isLowSurrogate())
                ++end;
        }
        m_before = whole.left(start);
        m_after = whole.mid(end);
        m_moving = true;
        setText(whole.mid(start, end - start));
        setCursorPosition(static_cast<int>(caret - start));
        m_moving = false;
        m_grid->editorChanged(wholeText());
    }

    // Near an edge of the part on view with more text beyond it, the part moves with the caret.
    void followCaret() {
        if (m_moving || hasSelectedText() || (!held() && text().size() <= 2 * kOnView))
            return;
        const qsizetype caret = cursorPosition();
        const qsizetype margin = kOnView / 8;
        const bool nearStart = !m_before.isEmpty() && caret < margin;
        const bool nearEnd = !m_after.isEmpty() && caret > text().size() - margin;
        if (nearStart || nearEnd || text().size() > 2 * kOnView)
            showAround(wholeText(), m_before.size() + caret);
    }

    StringGrid* m_grid;
    QString m_before; // the cell's text before the part on view
    QString m_after;  // and after it
    bool m_allSelected = false;
    bool m_moving = false;
};

StringGrid::StringGrid(int colCount, int rowCount, QWidget* parent)
    : QTableView(parent), m_model(new StringGridModel(colCount, rowCount, this)) {
    // Hidden before the model comes: a header still on view would lay out its sections' texts
    // to size itself when the columns arrive.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setModel(m_model);
    setItemDelegate(new StringGridDelegate(this));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(ContiguousSelection);
    setSelectionBehavior(SelectItems);
    setDragEnabled(false);
    setAutoScroll(false);
    setCornerButtonEnabled(false);
    setFocusPolicy(Qt::StrongFocus);

    connect(qApp, &QApplication::focusChanged, this, &StringGrid::onFocusChanged);

    if (colCount > 0 && rowCount > 0)
        moveCurrent(0, 0, false);
}

StringGrid::~StringGrid() = default;

int StringGrid::colCount() const {
    return m_model->columnCount();
}

int StringGrid::rowCount() const {
    return m_model->rowCount();
}

QString StringGrid::cellText(int col, int row) const {
    return m_model->text(col, row);
}

void StringGrid::setCellText(int col, int row, const QString& text) {
    m_model->setText(col, row, text);
    // The open editor always shows its cell's text.
    if (m_editing && col == currentColumn() && row == currentRow() && m_editor->wholeText() != text)
        m_editor->replaceWhole(text);
}

void StringGrid::setCellWidth(int col, int width) {
    setColumnWidth(col, width + 1);
}

void StringGrid::setCellHeight(int row, int height) {
    setRowHeight(row, height + 1);
}

int StringGrid::cellWidth(int col) const {
    return columnWidth(col) - 1;
}

int StringGrid::cellHeight(int row) const {
    return rowHeight(row) - 1;
}

int StringGrid::currentColumn() const {
    return currentIndex().column();
}

int StringGrid::currentRow() const {
    return currentIndex().row();
}

void StringGrid::setCurrentCell(int col, int row) {
    if (m_model->contains(col, row))
        moveCurrent(col, row, false);
}

bool StringGrid::isEditing() const {
    return m_editing;
}

QLineEdit* StringGrid::editor() const {
    return m_editing ? m_editor : nullptr;
}

void StringGrid::setKeyPressHandler(KeyPressHandler handler) {
    m_keyPress = std::move(handler);
}

bool StringGrid::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        !typedCharacters(static_cast<QKeyEvent*>(event)).isEmpty()) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (navigate(event))
        return;
    if (m_editing) { // a key the editor let through
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_F2 &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        openEditor();
        return;
    }
    const QString keys = typedCharacters(event);
    if (keys.isEmpty()) {
        event->ignore();
        return;
    }
    typeCharacters(keys);
}

void StringGrid::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty())
        typeCharacters(event->commitString());
    event->accept();
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (!cell.isValid())
        return;
    const bool wasCurrent = cell == currentIndex();
    moveCurrent(cell.column(), cell.row(), false);
    // Pressing the current cell opens its editor; pressing another one only makes it current.
    if (wasCurrent)
        openEditor();
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

// No range selection by dragging, and no clicked() bookkeeping on release.
void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void StringGrid::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

void StringGrid::updateGeometries() {
    QTableView::updateGeometries();
    // The grid shows all its cells and never scrolls, even where the last grid line is cut off.
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    if (m_editing)
        m_editor->setGeometry(visualRect(currentIndex()));
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The editor belongs to the cell it was opened on.
    if (current != previous)
        closeEditor();
    QTableView::currentChanged(current, previous);
}

bool StringGrid::navigate(const QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int col = current.column();
    int row = current.row();
    switch (event->key()) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    // Every row is always on view, so a page is the whole height.
    case Qt::Key_PageUp:
        row = 0;
        break;
    case Qt::Key_PageDown:
        row = rowCount() - 1;
        break;
    // Horizontal keys move the caret while a cell is being edited.
    case Qt::Key_Left:
        if (m_editing)
            return false;
        --col;
        break;
    case Qt::Key_Right:
        if (m_editing)
            return false;
        ++col;
        break;
    case Qt::Key_Home:
        if (m_editing)
            return false;
        col = 0;
        if (ctrl)
            row = 0;
        break;
    case Qt::Key_End:
        if (m_editing)
            return false;
        col = colCount() - 1;
        if (ctrl)
            row = rowCount() - 1;
        break;
    default:
        return false;
    }
    col = std::clamp(col, 0, colCount() - 1);
    row = std::clamp(row, 0, rowCount() - 1);
    // At the edge the key changes nothing, and an open editor stays open.
    if (col != current.column() || row != current.row())
        moveCurrent(col, row, event->modifiers() & Qt::ShiftModifier);
    return true;
}

void StringGrid::moveCurrent(int col, int row, bool extend) {
    if (m_editing && (col != currentColumn() || row != currentRow()))
        closeEditor();
    if (!extend)
        m_anchor = QPoint(col, row);
    QItemSelectionModel* selection = selectionModel();
    selection->setCurrentIndex(m_model->index(row, col), QItemSelectionModel::NoUpdate);
    const QModelIndex topLeft =
        m_model->index(std::min(row, m_anchor.y()), std::min(col, m_anchor.x()));
    const QModelIndex bottomRight =
        m_model->index(std::max(row, m_anchor.y()), std::max(col, m_anchor.x()));
    selection->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}

void StringGrid::setColumnTitles(const QStringList& titles) {
    m_model->setColumnTitles(titles);
}

QString StringGrid::cellName(int col, int row) const {
    return m_model->cellName(col, row);
}

void StringGrid::openEditor() {
    const QModelIndex current = currentIndex();
    if (m_editing || !current.isValid())
        return;
    if (!m_editor) {
        // Made when first needed: a hidden line edit still lays its text out on every change
        // of font, loading the cells' font for nothing.
        m_editor = new StringGridEditor(this);
        connect(m_editor, &QLineEdit::textChanged, this,
                [this] { editorChanged(m_editor->wholeText()); });
    }
    m_editor->open(cellText(current.column(), current.row()));
    m_editor->setAccessibleName(cellName(current.column(), current.row()));
    m_editor->setGeometry(visualRect(current));
    m_editing = true;
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void StringGrid::closeEditor() {
    if (!m_editing)
        return;
    m_editing = false;
    // Keep the focus in the grid instead of letting it run on to the next control.
    if (m_editor->hasFocus() || window()->focusWidget() == m_editor)
        setFocus(Qt::OtherFocusReason);
    m_editor->hide();
    viewport()->update(visualRect(currentIndex()));
}

void StringGrid::typeCharacter(QChar key) {
    const char16_t code = key.unicode();
    // A printable character or Backspace opens the editor before the handler sees it, so a
    // dropped one still leaves the cell open with its text selected. 127 (Ctrl+Backspace)
    // counts as printable here, as every code from 32 up does.
    if (!m_editing && (code == 8 || code >= 32))
        openEditor();
    if (m_keyPress)
        m_keyPress(this, key);
    if (key.isNull() || !m_editing)
        return;
    m_editor->type(key);
}

void StringGrid::editorChanged(const QString& text) {
    if (m_editing)
        m_model->setText(currentColumn(), currentRow(), text);
}

void StringGrid::typeCharacters(const QString& keys) {
    for (QChar key : keys)
        typeCharacter(key);
}

void StringGrid::leaveByTab(bool next) {
    closeEditor();
    focusNextPrevChild(next);
}

void StringGrid::onFocusChanged(QWidget*, QWidget* now) {
    // The focus going to another control of the window ends editing; the window as a whole
    // losing the focus does not, as the grid keeps its place as the window's focus widget.
    if (!m_editing || !now || now == this || isAncestorOf(now) || now->window() != window())
        return;
    closeEditor();
}

} // namespace hookelab

#pragma once
// A grid of editable text cells as the lab's measurement tables need it: every cell is a
// plain text cell edited in place, the current cell is always highlighted, and every
// character typed into the grid first passes a handler that may drop it.

#include <QTableView>

#include <functional>

class QLineEdit;

namespace hookelab {

class StringGridEditor;
class StringGridModel;

class StringGrid : public QTableView {
    Q_OBJECT

public:
    // Sees each character typed into the grid, also the one that opens a cell's editor, and
    // may set it to QChar(0) to drop it or to another character to type that instead.
    using KeyPressHandler = std::function<void(QObject* sender, QChar& key)>;

    StringGrid(int colCount, int rowCount, QWidget* parent = nullptr);
    ~StringGrid() override;

    int colCount() const;
    int rowCount() const;

    QString cellText(int col, int row) const;
    void setCellText(int col, int row, const QString& text);

    // Sizes of the cells themselves; the 1 px grid line after each cell comes on top.
    void setCellWidth(int col, int width);
    void setCellHeight(int row, int height);
    int cellWidth(int col) const;
    int cellHeight(int row) const;

    int currentColumn() const;
    int currentRow() const;
    void setCurrentCell(int col, int row);

    bool isEditing() const;
    // The open cell editor, or nullptr while no cell is being edited.
    QLineEdit* editor() const;

    void setKeyPressHandler(KeyPressHandler handler);

    // The columns' titles as screen readers announce them with each cell (the grid shows none).
    void setColumnTitles(const QStringList& titles);
    // A cell as a screen reader names it: its column's title and its row.
    QString cellName(int col, int row) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class StringGridEditor;

    // Moves the current cell for a navigation key; false if the key is not one.
    bool navigate(const QKeyEvent* event);
    void moveCurrent(int col, int row, bool extend);
    void openEditor();
    void closeEditor();
    // Passes a character through the handler and, while editing, applies what is left.
    void typeCharacter(QChar key);
    void typeCharacters(const QString& keys);
    // The open editor's whole text after a change, written to its cell at once.
    void editorChanged(const QString& text);
    void leaveByTab(bool next);
    void onFocusChanged(QWidget* old, QWidget* now);

    StringGridModel* m_model;
    StringGridEditor* m_editor = nullptr;
    KeyPressHandler m_keyPress;
    QPoint m_anchor; // the fixed corner of a keyboard-selected range (column, row)
    bool m_editing = false;
};

} // namespace hookelab

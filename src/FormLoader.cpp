/*
 * Turns the rows of the layout tables into Qt widgets and ties them together by object name.
 * buildControls makes the pages first, then hands each row to createControl, and trims the texts
 * of overlapping pictures only once every control has its place. Label texts are set there without
 * measuring, so fitLabelsToTheirTexts has to follow. applyTabOrders finds the controls by name and
 * so needs buildControls to have run on the same window.
 */
#include "FormLoader.h"

#include "core/PageText.h"
#include "widgets/LabButton.h"
#include "widgets/LabFonts.h"
#include "widgets/LabLabel.h"
#include "widgets/PageContainer.h"
#include "widgets/PictureControl.h"
#include "widgets/QuestionGroup.h"
#include "widgets/StringGrid.h"

#include <QFile>
#include <QLabel>

namespace hookelab {

namespace {

void describePicture(PictureControl* picture, const QString& description) {
    // The first line serves as the short name: "A\nB" gives the name "A" and the description
    // "A\nB". A text without a line break is both, and an empty one leaves both empty.
    picture->setAccessibleName(description.section(QLatin1Char('\n'), 0, 0));
    picture->setAccessibleDescription(description);
}

// Where a picture lies on top of another and says part of its text again (the equipment
// list over the aim page), the one beneath keeps only the rest, so a reader hears it once.
void describeCoveredPicturesOnce(QWidget* page) {
    // Children come in the order they were added to the page, which is also their stacking order
    // as long as none is raised or lowered: a higher index lies on top.
    const QList<PictureControl*> pictures =
        page->findChildren<PictureControl*>(Qt::FindDirectChildrenOnly);
    // Going from the bottom up compares each picture with the still uncut texts above it. Of three
    // overlapping pictures, 0 is cut by 1 and 2 before 1 is itself cut by 2.
    for (qsizetype below = 0; below < pictures.size(); ++below) {
        for (qsizetype above = below + 1; above < pictures.size(); ++above) {
            if (!pictures[above]->geometry().intersects(pictures[below]->geometry()))
                continue;
            // The lower text is read again on every pass, so cuts by several pictures add up.
            const std::string kept =
                textNotRepeatedBy(pictures[below]->accessibleDescription().toStdString(),
                                  pictures[above]->accessibleDescription().toStdString());
            describePicture(pictures[below], QString::fromStdString(kept));
        }
    }
}

QuestionGroup* createQuestionGroup(const layout::Control& row, QWidget* page) {
    auto* group = new QuestionGroup(page);
    // Placed before its answers are laid out: a group on a hidden page gets no resize event
    // until the page is first shown, and its rows must be right before that.
    group->setGeometry(row.x, row.y, row.width, row.height);
    // A row without a question leaves the group with neither text nor answers.
    if (const TestQuestion* question = row.question) {
        group->setQuestion(QString::fromUtf8(question->question));
        group->setAccessibleName(group->question());
        QStringList answers;
        for (const char* answer : question->answers)
            answers << QString::fromUtf8(answer);
        group->setAnswers(answers);
    }
    if (row.font.pixelSize == 0)
        group->setLineHeight(layout::kWindowFontLineHeight);
    return group;
}

StringGrid* createGrid(QWidget* page) {
    auto* grid = new StringGrid(layout::kGridColumns, layout::kGridRows, page);
    // The last column has a width of its own: at col = kGridColumns - 1 the test col + 1 <
    // kGridColumns fails.
    for (int col = 0; col < layout::kGridColumns; ++col)
        grid->setCellWidth(col, col + 1 < layout::kGridColumns ? layout::kGridCellWidth
                                                               : layout::kGridLastCellWidth);
    for (int row = 0; row < layout::kGridRows; ++row)
        grid->setCellHeight(row, layout::kGridCellHeight);
    grid->setAccessibleName(QStringLiteral("Таблица измерений"));
    return grid;
}

} // namespace

QFont fontFor(const layout::FamilyAndSize& font) {
    // Size 0 stands for the window's default font; the family is then ignored.
    return font.pixelSize == 0 ? windowDefaultFont() : labFont(font.family, font.pixelSize);
}

namespace {

void setLabelTextOnly(QLabel* label, const char* utf8) {
    label->setText(QString::fromUtf8(utf8).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

} // namespace

void setLabelText(QLabel* label, const char* utf8) {
    setLabelTextOnly(label, utf8);
    label->adjustSize();
}

void fitLabelsToTheirTexts(QWidget* window) {
    // QLabel keeps the size it measured until its text or font changes: a second fit is free.
    for (LabLabel* label : window->findChildren<LabLabel*>())
        label->adjustSize();
}

QString pictureDescription(const QString& picturePath) {
    // Works on a copy, as replace() changes the string in place: ":/pages/Image1.jpg" becomes
    // ":/pages/Image1.txt".
    QFile source(QString(picturePath).replace(QLatin1String(".jpg"), QLatin1String(".txt")));
    // A picture with no text source is no error: its name and description just stay empty.
    if (!source.open(QIODevice::ReadOnly))
        return {};
    return QString::fromStdString(pagePlainText(source.readAll().toStdString()));
}

QWidget* createControl(const layout::Control& row, QWidget* page) {
    const QString text = QString::fromUtf8(row.text);
    QWidget* widget = nullptr;
    // Every kind needs a case that sets the widget, since the code after the switch uses it
    // unchecked. The row's text is a caption for a button but a resource path for a picture.
    switch (row.kind) {
    case layout::Kind::Button:
        widget = new LabButton(text, page);
        break;
    case layout::Kind::Label:
        widget = new LabLabel(page);
        break;
    case layout::Kind::QuestionGroup:
        widget = createQuestionGroup(row, page);
        break;
    case layout::Kind::Grid:
        widget = createGrid(page);
        break;
    case layout::Kind::Picture: {
        auto* picture = new PictureControl(text, page);
        describePicture(picture, pictureDescription(text));
        widget = picture;
        break;
    }
    }
    // applyTabOrders looks the control up by this name, so it must match the one in the tab order
    // table.
    widget->setObjectName(QString::fromLatin1(row.name));
    widget->setFont(fontFor(row.font));
    widget->setEnabled(row.enabled);
    // Width 0 means the row gives only a position; its height is then ignored too.
    if (row.width > 0)
        widget->setGeometry(row.x, row.y, row.width, row.height);
    else
        widget->move(row.x, row.y);
    if (auto* label = qobject_cast<QLabel*>(widget))
        setLabelTextOnly(label, row.text);
    return widget;
}

PageContainer* buildControls(QWidget* window) {
    auto* container =
        new PageContainer(window, QRect(layout::kPageAreaX, layout::kPageAreaY,
                                        layout::kPageAreaWidth, layout::kPageAreaHeight));
    container->setObjectName(QStringLiteral("PageControl1"));
    container->setAccessibleName(QStringLiteral("Страницы лабораторной работы"));
    container->setGeometry(layout::kContainerX, layout::kContainerY, layout::kContainerWidth,
                           layout::kContainerHeight);
    for (int i = 0; i < layout::kPageCount; ++i)
        container->addPage(QStringLiteral("TabSheet%1").arg(i + 1));
    // The stored design opens on the second page; FormCreate puts the title page first.
    container->setActivePageIndex(1);

    // Row order matters: where controls on a page overlap, the later row ends up on top.
    for (const layout::Control& row : layout::mainWindowControls())
        createControl(row, container->page(row.page));
    for (int i = 0; i < layout::kPageCount; ++i)
        describeCoveredPicturesOnce(container->page(i));
    return container;
}

void applyTabOrders(QWidget* window, PageContainer* container) {
    // Carried across pages, so the last control of one page leads to the first of the next.
    QWidget* previous = container;
    for (const layout::PageTabOrder& order : layout::mainWindowTabOrders()) {
        for (const char* name : order.names) {
            QWidget* next = window->findChild<QWidget*>(QString::fromLatin1(name));
            if (auto* group = qobject_cast<QuestionGroup*>(next)) {
                // A group takes part through its answers (only the chosen one is a stop).
                previous = group->insertInTabOrderAfter(previous);
                continue;
            }
            // Each link starts from a widget already in the chain, so the names must be walked
            // front to back: for A, B the calls are container to A, then A to B.
            QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }
}

} // namespace hookelab

/*
 * Drives widgets the way a user would, through Qt Test events: clicks, typing key by key, pasting
 * through the context menu, picking list rows, hovering toolbar buttons and walking the Tab order.
 * type and typeOver differ in focus reason and in how the old text goes: type empties the box
 * through record::clearBox, while typeOver selects everything and types over it. expectTabRound
 * walks the focus chain forward and backward through tabRound and checks that both walks visit the
 * same controls.
 */
#include "support/Interact.h"

#include "common/RecordWindowPatternFields.h"
#include "platform/controls/ListBox.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace vorna::test {

void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

void pasteWithMenu(QWidget* box, const QString& text, QPoint at)
{
    QApplication::clipboard()->setText(text);
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // ASSERT_NE returns from this void function at once, so no menu item is looked up on a null
    // menu.
    ASSERT_NE(menu, nullptr) << "no menu";
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
            paste = action;
    ASSERT_NE(paste, nullptr) << "no paste item";
    paste->trigger();
    // The menu is closed explicitly so no popup is left active for the next step.
    menu->close();
}

void typeKeys(QWidget* box, const QString& text)
{
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, box, static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch),
                            Qt::NoModifier);
}

void type(QWidget* box, const QString& text)
{
    box->setFocus(Qt::TabFocusReason);
    record::clearBox(box);
    typeKeys(box, text);
}

void typeOver(QLineEdit* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        typeKeys(box, text);
}

QString text(const QWidget* box) { return record::boxText(box); }

QStringList items(const ui::ListBox* list)
{
    QStringList out;
    for (int i = 0; i < list->ListCount(); ++i)
        out << list->List(i);
    return out;
}

void pickRow(ui::ListBox* list, int row, bool doubleClick)
{
    // The centre of the item's rectangle, in viewport coordinates, because the clicks go to the
    // viewport.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    if (doubleClick)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

void expectEachButtonsCaption(const std::vector<std::pair<QWidget*, QString>>& captions, QWidget* surface,
                              QPoint bareSpot, const std::function<QStringList()>& shownCaptions, QPoint onButton)
{
    for (const auto& [button, caption] : captions) {
        QTest::mouseMove(button, onButton);
        EXPECT_EQ(shownCaptions(), QStringList{caption}) << button->objectName().toStdString();
    }
    QTest::mouseMove(surface, bareSpot);
    EXPECT_TRUE(shownCaptions().isEmpty());
}

namespace {

// The names of the controls the key visits from `start`, `start` first, until
// the focus is back on it; empty when it is not back after one press per
// widget of the window.
QStringList tabRound(QWidget* start, Qt::KeyboardModifiers modifiers)
{
    // One press per widget of the window is the most a full round can need, so more presses mean
    // the focus is looping somewhere else.
    const qsizetype limit = start->window()->findChildren<QWidget*>().size();
    start->setFocus(Qt::TabFocusReason);
    QStringList round{start->objectName()};
    for (qsizetype press = 0; press < limit; ++press) {
        // Each press goes to whichever widget holds the focus at that moment.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        if (QApplication::focusWidget() == start)
            return round;
        round << QApplication::focusWidget()->objectName();
    }
    return {};
}

}  // namespace

QStringList expectTabRound(QWidget* start)
{
    const QStringList forward = tabRound(start, Qt::NoModifier);
    EXPECT_FALSE(forward.isEmpty()) << "Tab never came back to " << start->objectName().toStdString();
    // Duplicates make the set smaller than the list.
    EXPECT_EQ(QSet<QString>(forward.begin(), forward.end()).size(), forward.size()) << "a control visited twice";

    QStringList backward = tabRound(start, Qt::ShiftModifier);
    EXPECT_FALSE(backward.isEmpty()) << "Shift+Tab never came back to " << start->objectName().toStdString();
    // Shift+Tab lists start first and then the controls in reverse, so reversing everything after
    // the first gives the forward order: [A,C,B] becomes [A,B,C].
    if (!backward.isEmpty())
        std::reverse(backward.begin() + 1, backward.end());
    EXPECT_EQ(backward, forward);
    return forward;
}

}  // namespace vorna::test

#pragma once
#include <QPlainTextEdit>

namespace vorna::ui {

// A box of several lines. Text put in from outside the keyboard (a paste by
// any key or the menu, the middle click, a drop, an input method's commit)
// meets the rules of every box: the window's KeyPress handlers (a paste asks
// them about Ctrl+V first), no character below the blank but the line
// breaks, no format character, accents composed with their letters.
class TextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Inserts at the cursor, over the selection, an accent at the start
    // joining the letter before it.
    void insertJoined(const QString& text);

    bool pasteKeyPassed_ = false;  // Ctrl+V went through the KeyPress handlers
};

}  // namespace vorna::ui

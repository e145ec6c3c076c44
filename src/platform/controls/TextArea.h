#pragma once
#include <QPlainTextEdit>

namespace vorna::ui {

// A box of several lines. Text put in from outside the keyboard (a paste by
// key or menu, the middle click, a drop) meets the rules of every box: the
// window's KeyPress handlers, and no character below the blank but the line
// breaks.
class TextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool pasteKeyPassed_ = false;  // Ctrl+V went through the KeyPress handlers
};

}  // namespace vorna::ui

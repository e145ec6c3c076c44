#pragma once
#include <QLineEdit>

namespace vorna::ui {

// A one-line text box. Unlike a plain line edit it does not select its whole
// text when Tab brings the focus in (windows that want a selection ask for it
// on GotFocus), it can show a password character of its own ("#", "*"), and
// its maximum length limits what the user puts in only: text set by the
// program is shown whole (a stored code longer than the box takes).
//
// Whatever way the user puts text in (typing, an input method, Ctrl+V,
// Shift+Insert, the menu's paste, the middle click, a drop) it meets the same
// rules: the window's KeyPress handlers (a paste asks them about Ctrl+V
// first), no character below the blank, no format character, accents
// composed with their letters, only the first line, and the maximum length,
// counted in characters as a field counts them and never splitting one.
class TextBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString passwordChar READ PasswordChar WRITE setPasswordChar)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
public:
    explicit TextBox(QWidget* parent = nullptr);

    int maxLength() const { return typedLimit_; }
    void setMaxLength(int length);

    // The line edit's own, except that a box already showing the text as a
    // setting leaves it stays as it is: Qt would lay out and repaint it again.
    void setText(const QString& text);

    // The character shown for every typed one; empty shows the text itself.
    QString PasswordChar() const;
    void setPasswordChar(const QString& ch);

signals:
    // The text changed, by typing or by code.
    void Change();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void emitChange();
    // How many characters the user may put in; a masked box has its own.
    virtual int typedLimit() const { return typedLimit_; }
    // Whether the box may take text from outside now.
    virtual bool takesOutsideText() const { return !isReadOnly(); }
    // Puts an outside text in at the cursor, over the selection, by the box's
    // rules; `askPasteKey` when no Ctrl+V went through the handlers first.
    void insertOutsideText(const QString& text, bool askPasteKey);
    bool changeSuppressed_ = false;

private:
    // How many more characters the user may put in, replacing the selection.
    int room() const;
    // Inserts over the selection, an accent at the start joining the letter
    // before it.
    void insertJoined(const QString& text);

    QChar passwordChar_;
    int typedLimit_ = 32767;
};

// The same for a plain line edit.
void setPasswordChar(QLineEdit* box, QChar ch);

// Whether setting `text` would leave the line edit exactly as it is: the same
// text, the cursor after it, nothing selected, nothing to undo or redo.
bool showsAsSet(const QLineEdit& box, const QString& text);

}  // namespace vorna::ui

#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Building blocks of the intake wizard's pages: labelled fields placed row under row, the
// required fields light yellow and the display fields grey.
namespace WizardControls {

int Px(int twips);
QLabel* Heading(QWidget* page, const QString& text);
// A read-only box that only shows a value chosen through a pick list.
QLineEdit* Display(QWidget* parent, const char* name);
void MarkRequired(QWidget* control);

// Places a label and its control on each row, from the top of a container down.
class Form {
public:
    // rowGap: the twips between one row and the next.
    Form(QWidget* container, int labelWidth, int top, int rowGap = 75);
    // maxLength 0: no limit; width 0: to the container's right edge.
    QLineEdit* Text(const char* name, const char* label, int maxLength, bool required = false, int width = 0);
    QPlainTextEdit* Memo(const char* name, const char* label, int height);
    // A row for any control made by the caller.
    void Row(QWidget* control, const char* label, int width = 0, int height = 0);
    void Caption(const char* text);
    int Top() const { return top_; }

private:
    QWidget* container_;
    int labelWidth_;
    int top_;
    int gap_;
};

} // namespace WizardControls

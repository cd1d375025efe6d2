#pragma once

#include <QList>
#include <QString>

class QMessageBox;
class QWidget;

// Every message box of the program goes through here: modal, titled with the showing form's
// current caption. Tests switch it to scripted mode, queue answers and read what was shown,
// so no test ever blocks on a modal window.
class MessageBox
{
public:
    enum Kind { Warning, Error, Information, Question };
    enum Answer { Ok, Yes, No, Alternative };

    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
        QString alternative; // the caption of a question's third answer; empty when it has none
        Answer byDefault = Ok; // what Return answers a question
    };

    static void warning(QWidget *form, const QString &text);
    static void error(QWidget *form, const QString &text);
    static void information(QWidget *form, const QString &text);
    // byDefault is the answer Return gives: No where Yes would lose something, such as a file.
    static Answer question(QWidget *form, const QString &text, Answer byDefault = Yes);
    // A question with a third answer besides Yes and No, captioned `alternative`; Return gives
    // byDefault (Yes, No or Alternative).
    static Answer questionWithAlternative(QWidget *form, const QString &text, const QString &alternative,
                                          Answer byDefault = Alternative);

    // Scripted mode: nothing is shown; questions take the queued answers in order (No when
    // the queue is empty, and for Alternative where the question offers none) and every box is
    // recorded.
    static void setScripted(bool scripted);
    static void queueAnswer(Answer answer);
    static QList<Shown> takeShown();
    static int pendingAnswers();

    // The box show() runs, for a test to look at.
    static QMessageBox *create(Kind kind, QWidget *form, const QString &title, const QString &text,
                               const QString &alternative = QString(), Answer byDefault = Yes);

private:
    static Answer show(Kind kind, QWidget *form, const QString &text, const QString &alternative = QString(),
                       Answer byDefault = Ok);
};

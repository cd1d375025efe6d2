/*
 * Sends every message of the program through one show(). Normally show() builds a QMessageBox and
 * runs it modally. In scripted mode it shows nothing: it records each message with its kind, title
 * and text, and answers questions from a queue. The script state is one function-local static
 * shared by all calls; setScripted resets it, queueAnswer fills it and takeShown drains it.
 */
#include "messagebox.h"

#include <QMessageBox>
#include <QQueue>
#include <QWidget>

#include <memory>

namespace {

struct Script
{
    bool active = false;
    QQueue<MessageBox::Answer> answers;
    QList<MessageBox::Shown> shown;
};

Script &script()
{
    static Script s;
    return s;
}

} // namespace

void MessageBox::warning(QWidget *form, const QString &text)
{
    show(Warning, form, text);
}

void MessageBox::error(QWidget *form, const QString &text)
{
    show(Error, form, text);
}

void MessageBox::information(QWidget *form, const QString &text)
{
    show(Information, form, text);
}

MessageBox::Answer MessageBox::question(QWidget *form, const QString &text)
{
    return show(Question, form, text);
}

MessageBox::Answer MessageBox::show(Kind kind, QWidget *form, const QString &text)
{
    // Without a form the box has no title.
    const QString title = form ? form->windowTitle() : QString();
    Script &s = script();
    if (s.active) {
        s.shown.append({kind, title, text});
        if (kind != Question)
            return Ok;
        // A question with no queued answer gets No.
        return s.answers.isEmpty() ? No : s.answers.dequeue();
    }
    const std::unique_ptr<QMessageBox> box(create(kind, form, title, text));
    // exec() blocks until the box is closed; the unique_ptr then deletes the box, even though form
    // is its parent.
    const int pressed = box->exec();
    if (kind != Question)
        return Ok;
    return pressed == QMessageBox::Yes ? Yes : No;
}

QMessageBox *MessageBox::create(Kind kind, QWidget *form, const QString &title, const QString &text)
{
    // icons[kind] takes Kind's values as 0 to 3 in this order: warning, error, information,
    // question.
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                                  QMessageBox::Information, QMessageBox::Question};
    auto *box = new QMessageBox(icons[kind], title, text,
                                kind == Question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, form);
    // Messages name files and children: a name such as "<b>" is shown as typed.
    box->setTextFormat(Qt::PlainText);
    if (kind == Question)
        box->setDefaultButton(QMessageBox::Yes);
    return box;
}

void MessageBox::setScripted(bool scripted)
{
    // Assigning a fresh Script drops any leftover answers and records, whichever mode is chosen.
    script() = Script();
    script().active = scripted;
}

void MessageBox::queueAnswer(Answer answer)
{
    script().answers.enqueue(answer);
}

QList<MessageBox::Shown> MessageBox::takeShown()
{
    QList<Shown> shown;
    // The swap empties the record, so each call returns only what was shown since the previous
    // call.
    shown.swap(script().shown);
    return shown;
}

int MessageBox::pendingAnswers()
{
    return script().answers.size();
}

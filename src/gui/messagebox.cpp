#include "messagebox.h"

#include <QMessageBox>
#include <QQueue>
#include <QWidget>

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
    const QString title = form ? form->windowTitle() : QString();
    Script &s = script();
    if (s.active) {
        s.shown.append({kind, title, text});
        if (kind != Question)
            return Ok;
        return s.answers.isEmpty() ? No : s.answers.dequeue();
    }
    switch (kind) {
    case Warning:
        QMessageBox::warning(form, title, text);
        return Ok;
    case Error:
        QMessageBox::critical(form, title, text);
        return Ok;
    case Information:
        QMessageBox::information(form, title, text);
        return Ok;
    case Question:
        break;
    }
    return QMessageBox::question(form, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes
        ? Yes
        : No;
}

void MessageBox::setScripted(bool scripted)
{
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
    shown.swap(script().shown);
    return shown;
}

int MessageBox::pendingAnswers()
{
    return script().answers.size();
}

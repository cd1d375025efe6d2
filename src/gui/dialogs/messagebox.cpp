#include "messagebox.h"

#include <QMessageBox>
#include <QPushButton>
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

MessageBox::Answer MessageBox::question(QWidget *form, const QString &text, Answer byDefault)
{
    return show(Question, form, text, QString(), byDefault);
}

MessageBox::Answer MessageBox::questionWithAlternative(QWidget *form, const QString &text, const QString &alternative,
                                                      Answer byDefault)
{
    return show(Question, form, text, alternative, byDefault);
}

MessageBox::Answer MessageBox::show(Kind kind, QWidget *form, const QString &text, const QString &alternative,
                                    Answer byDefault)
{
    const QString title = form ? form->windowTitle() : QString();
    Script &s = script();
    if (s.active) {
        s.shown.append({kind, title, text, alternative, kind == Question ? byDefault : Ok});
        if (kind != Question)
            return Ok;
        const Answer answer = s.answers.isEmpty() ? No : s.answers.dequeue();
        // A teacher cannot press a button that is not there.
        return answer == Alternative && alternative.isEmpty() ? No : answer;
    }
    const std::unique_ptr<QMessageBox> box(create(kind, form, title, text, alternative, byDefault));
    const int pressed = box->exec();
    if (kind != Question)
        return Ok;
    if (!alternative.isEmpty() && box->clickedButton() == box->findChild<QPushButton *>(QStringLiteral("alternative")))
        return Alternative;
    return pressed == QMessageBox::Yes ? Yes : No;
}

QMessageBox *MessageBox::create(Kind kind, QWidget *form, const QString &title, const QString &text,
                                const QString &alternative, Answer byDefault)
{
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                                  QMessageBox::Information, QMessageBox::Question};
    auto *box = new QMessageBox(icons[kind], title, text,
                                kind == Question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, form);
    // Messages name files and children: a name such as "<b>" is shown as typed.
    box->setTextFormat(Qt::PlainText);
    if (kind != Question)
        return box;
    QPushButton *third = nullptr;
    if (!alternative.isEmpty()) {
        third = box->addButton(alternative, QMessageBox::AcceptRole);
        third->setObjectName(QStringLiteral("alternative"));
        // Escape still means No, as in every other question.
        box->setEscapeButton(QMessageBox::No);
    }
    // Set after the third button exists: the default also takes the focus, which Return follows.
    if (byDefault == Alternative && third)
        box->setDefaultButton(third);
    else
        box->setDefaultButton(byDefault == No || byDefault == Alternative ? QMessageBox::No : QMessageBox::Yes);
    return box;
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

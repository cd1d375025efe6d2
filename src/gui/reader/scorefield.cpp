/*
 * Makes a line edit that holds a score appear to assistive technology as a spin box with a value
 * from 0 to 30, described by the band its score falls in. attach marks the edit with four band
 * texts, adds the factory and renews the edit's interface. On every text change it then announces
 * both the new value and a changed description.
 */
#include "scorefield.h"

#include "readerbridge.h"
#include "widgets.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

const char *const bandsProperty = "velmoraBands";

struct Score
{
    bool valid = false;
    int value = 0;
};

Score scoreOf(const QLineEdit *edit)
{
    // toInt reports invalid, with value 0, for empty or non-numeric text.
    Score s;
    s.value = edit->text().toInt(&s.valid);
    return s;
}

class ScoreInterface : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ScoreInterface(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::SpinBox) {}

    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->text();
        if (t == QAccessible::Description && edit()->accessibleDescription().isEmpty())
            return scorefield::band(edit());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Editable follows the edit's read-only setting.
        s.editable = !edit()->isReadOnly();
        return s;
    }

    QVariant currentValue() const override
    {
        const Score s = scoreOf(edit());
        // Text that is not a number reports no value.
        return s.valid ? QVariant(s.value) : QVariant();
    }
    // A variant that is not a number is written as 0.
    void setCurrentValue(const QVariant &value) override { edit()->setText(QString::number(value.toInt())); }
    QVariant maximumValue() const override { return 30; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface *scoreInterface(const QString &, QObject *object)
{
    // Only edits marked by attach get this interface; for any other object the factory returns
    // null.
    if (auto *edit = qobject_cast<QLineEdit *>(object); edit && edit->property(bandsProperty).isValid())
        return new ScoreInterface(edit);
    return nullptr;
}

} // namespace

namespace scorefield {

void attach(QLineEdit *edit, const Bands &bands)
{
    readerbridge::addFactory(scoreInterface);
    // The order none, low, middle, high is the one band() indexes.
    edit->setProperty(bandsProperty, QStringList{bands.none, bands.low, bands.middle, bands.high});
    widgets::renewReaderInterface(edit);
    // The edit is the connection's context, so the connection ends when the edit is destroyed.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        const Score s = scoreOf(edit);
        QAccessibleValueChangeEvent value(edit, s.valid ? QVariant(s.value) : QVariant());
        QAccessible::updateAccessibility(&value);
        QAccessibleEvent description(edit, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&description);
    });
}

QString band(const QLineEdit *edit)
{
    const Score s = scoreOf(edit);
    const QStringList bands = edit->property(bandsProperty).toStringList();
    // A property without exactly four texts gives no description.
    if (bands.size() != 4)
        return QString();
    if (!s.valid)
        return bands.at(0);
    // 9 or less, negatives included, is low, 10 to 19 is middle, and 20 or more is high; for
    // example, 15 gives the middle band.
    return bands.at(s.value <= 9 ? 1 : s.value <= 19 ? 2 : 3);
}

} // namespace scorefield

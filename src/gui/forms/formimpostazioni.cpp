/*
 * A modal dialog for the school heading printed on the documents, the printer and colour choice,
 * and the screen scale. The constructor builds the controls and then takes their captions from the
 * catalogue, which also fills the fixed entries of the two combo boxes. load() refreshes every
 * field from the settings file each time the dialog is about to show. It rebuilds the printer list
 * and trims the scale list back to its fixed entries. OK writes all three groups back, emits the
 * printing choice for this run, warns when any save failed and closes the dialog either way.
 */
#include "formimpostazioni.h"

#include "cartelle.h"
#include "catalogo.h"
#include "messagebox.h"
#include "textcolours.h"
#include "widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>

namespace {

// The sizes offered; 0 is automatic.
constexpr double scale[] = {0, 1, 1.5, 2};

// Long enough for "Scuola dell'infanzia statale ..." and a few teachers' names, short enough to
// stay on one line of the documents' heading.
constexpr int maxHeadingLength = 120;

} // namespace

TfrmImpostazioni::TfrmImpostazioni(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImpostazioni"));
    setFont(widgets::font(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(480, 380);
    setModal(true);
    // The controls must exist before applyCatalogue runs, since it sets their texts and adds the
    // combo entries.
    buildControls();
    applyCatalogue();
    connect(bitBtnOk, &QPushButton::clicked, this, &TfrmImpostazioni::bitBtnOkClick);
    connect(bitBtnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmImpostazioni::buildControls()
{
    const QFont heading = widgets::font(QStringLiteral("Arial"), 15, true);
    const QFont caption = widgets::font(QStringLiteral("Arial"), 13);
    const QFont field = widgets::font(QStringLiteral("MS Sans Serif"), 13);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // One caption and field pair on a given row: the caption is right-aligned against the field
    // and is its buddy, so the caption's mnemonic moves focus into the field.
    const auto row = [&](const char *labelName, const char *editName, int y, QLabel *&l, QLineEdit *&e) {
        l = widgets::label(this, labelName, {16, y, 130, 24}, caption, textcolours::blue, right);
        e = widgets::edit(this, editName, {154, y, 306, 24}, field);
        e->setMaxLength(maxHeadingLength);
        l->setBuddy(e);
    };
    lblIntestazione = widgets::label(this, "lblIntestazione", {16, 12, 444, 22}, heading, textcolours::red);
    row("lblScuola", "edtScuola", 40, lblScuola, edtScuola);
    row("lblSezione", "edtSezione", 70, lblSezione, edtSezione);
    row("lblAnnoScolastico", "edtAnnoScolastico", 100, lblAnnoScolastico, edtAnnoScolastico);
    row("lblInsegnanti", "edtInsegnanti", 130, lblInsegnanti, edtInsegnanti);

    // The combo boxes take the field font and become the buddy of their caption, as the text rows
    // do.
    const auto combo = [this, &field](const char *name, const QRect &bounds, QLabel *label) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(bounds);
        c->setFont(field);
        label->setBuddy(c);
        return c;
    };
    lblStampa = widgets::label(this, "lblStampa", {16, 168, 444, 22}, heading, textcolours::red);
    lblStampante = widgets::label(this, "lblStampante", {16, 196, 130, 24}, caption, textcolours::blue, right);
    cmbStampante = combo("cmbStampante", {154, 196, 306, 24}, lblStampante);
    chkBoxColori = widgets::checkBox(this, "chkBoxColori", {154, 226, 306, 22}, caption);

    lblSchermo = widgets::label(this, "lblSchermo", {16, 258, 444, 22}, heading, textcolours::red);
    lblScala = widgets::label(this, "lblScala", {16, 286, 130, 24}, caption, textcolours::blue, right);
    cmbScala = combo("cmbScala", {154, 286, 120, 24}, lblScala);
    lblScalaNota = widgets::label(this, "lblScalaNota", {154, 312, 306, 18}, widgets::font(QStringLiteral("Arial"), 11),
                                  Qt::black);

    const QFont buttonFont = widgets::font(QStringLiteral("Arial"), 13, true, true);
    bitBtnOk = widgets::button(this, "bitBtnOk", {224, 342, 110, 28}, buttonFont, textcolours::blue);
    bitBtnAnnulla = widgets::button(this, "bitBtnAnnulla", {350, 342, 110, 28}, buttonFont, textcolours::blue);
    // OK is the default button, so Enter confirms from any field, while Annulla never takes the
    // default when it has focus.
    bitBtnOk->setDefault(true);
    bitBtnOk->setAutoDefault(true);
    bitBtnAnnulla->setAutoDefault(false);
}

void TfrmImpostazioni::applyCatalogue()
{
    const IniSection t = catalogo::leggiSezione(objectName());
    const auto v = [&t](const char *key) { return t.value(QString::fromLatin1(key)); };
    setWindowTitle(v("Caption"));
    lblIntestazione->setText(v("lblIntestazione"));
    lblScuola->setText(v("lblScuola"));
    lblSezione->setText(v("lblSezione"));
    lblAnnoScolastico->setText(v("lblAnnoScolastico"));
    lblInsegnanti->setText(v("lblInsegnanti"));
    lblStampa->setText(v("lblStampa"));
    lblStampante->setText(v("lblStampante"));
    chkBoxColori->setText(v("chkBoxColori"));
    lblSchermo->setText(v("lblSchermo"));
    lblScala->setText(v("lblScala"));
    lblScalaNota->setText(v("lblScalaNota"));
    bitBtnOk->setText(QStringLiteral("OK"));
    bitBtnAnnulla->setText(v("bitBtnAnnulla"));
    nonSalvateText = v("msgNonSalvate");
    // Screen readers hear each field by its caption, without the colon.
    const std::pair<QLabel *, QWidget *> named[] = {{lblScuola, edtScuola}, {lblSezione, edtSezione},
        {lblAnnoScolastico, edtAnnoScolastico}, {lblInsegnanti, edtInsegnanti}, {lblStampante, cmbStampante},
        {lblScala, cmbScala}};
    for (const auto &[l, w] : named)
        w->setAccessibleName(catalogo::senzaDuePunti(l->text()));

    // Entry 0 stands for the system's default printer and carries empty data, so saving it stores
    // an empty printer name; load() keeps this entry and replaces all the others.
    cmbStampante->addItem(v("stampantePredefinita"), QString());
    // The captions pair with scale index by index, so both lists need four entries; 1.5 is shown
    // with a decimal comma.
    const QStringList sizes{v("scalaAutomatica"), QStringLiteral("1"), QStringLiteral("1,5"), QStringLiteral("2")};
    for (int i = 0; i < int(std::size(scale)); ++i)
        cmbScala->addItem(sizes.at(i), scale[i]);
}

void TfrmImpostazioni::load()
{
    const Impostazioni file = cartelle::impostazioni();
    const preferenze::Intestazione heading = preferenze::intestazione(file);
    edtScuola->setText(heading.scuola);
    edtSezione->setText(heading.sezione);
    edtAnnoScolastico->setText(heading.annoScolastico);
    edtInsegnanti->setText(heading.insegnanti);

    // The installed printers are read again on each load, so a printer added since the last
    // opening appears and one removed disappears.
    while (cmbStampante->count() > 1)
        cmbStampante->removeItem(1);
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        cmbStampante->addItem(name, name);
    const preferenze::Stampa printing = preferenze::stampa(file);
    // findData gives -1 for a saved printer that is no longer installed; max turns that into 0,
    // the default entry.
    cmbStampante->setCurrentIndex(std::max(0, cmbStampante->findData(printing.stampante)));
    chkBoxColori->setChecked(printing.colori);

    // A size the file holds that the list lacks (3, written by hand) is offered too, so OK keeps it.
    while (cmbScala->count() > int(std::size(scale)))
        cmbScala->removeItem(cmbScala->count() - 1);
    const double factor = preferenze::scala(file);
    // For a factor of 1.5, findData returns index 2. For 3, it returns -1, so an entry "3" with
    // data 3 is appended and chosen at index 4. A factor such as 1.25 shows as "1,25".
    int index = cmbScala->findData(factor);
    if (index < 0) {
        cmbScala->addItem(QString::number(factor).replace(u'.', u','), factor);
        index = cmbScala->count() - 1;
    }
    cmbScala->setCurrentIndex(index);
    // Focus starts on the first heading field whenever the dialog is loaded.
    edtScuola->setFocus();
}

void TfrmImpostazioni::bitBtnOkClick()
{
    Impostazioni file = cartelle::impostazioni();
    preferenze::Intestazione heading;
    heading.scuola = edtScuola->text();
    heading.sezione = edtSezione->text();
    heading.annoScolastico = edtAnnoScolastico->text();
    heading.insegnanti = edtInsegnanti->text();
    preferenze::Stampa printing;
    printing.risposto = true;
    printing.stampante = cmbStampante->currentData().toString();
    printing.colori = chkBoxColori->isChecked();
    // Each call comes before && saved, so every save is attempted even after an earlier one
    // failed; saved ends true only if all three succeeded.
    bool saved = preferenze::salvaIntestazione(file, heading);
    saved = preferenze::salvaStampa(file, printing) && saved;
    saved = preferenze::salvaScala(file, cmbScala->currentData().toDouble()) && saved;
    // What she chose holds for this run even when the file cannot keep it.
    emit stampaScelta(printing);
    // The warning names the settings file by its native path. The dialog then closes even after a
    // failure, and the emitted choice still applies for this run.
    if (!saved)
        MessageBox::warning(this, nonSalvateText.arg(QDir::toNativeSeparators(cartelle::percorsoImpostazioni())));
    accept();
}

// The identity screen: the child's names, age and the date of the assessment.
#include "formmain.h"
#include "formstart.h"
#include "messagebox.h"
#include "widgets.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

// Shared by the years, months and score fields: a typed character that is neither a digit nor
// backspace never reaches the field. Pasted text is not filtered here; the change handlers see it.
bool TfrmMain::edtKeyPress(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.isEmpty() || event->key() == Qt::Key_Backspace)
        return false;
    const QChar c = typed.front();
    return c.isPrint() && !(c >= u'0' && c <= u'9');
}

void TfrmMain::edtAnniChange()
{
    const QString text = edtAnni->text();
    if (text.isEmpty() || text == QLatin1String("3"))
        return;
    MessageBox::warning(this, messages[3]);
    edtAnni->clear();
}

void TfrmMain::edtMesiChange()
{
    const QString text = edtMesi->text();
    if (text.isEmpty())
        return;
    // Typed text is digits only; pasted text that is not a month from 0 to 11 is treated like 12.
    bool ok = false;
    const int mesi = text.toInt(&ok);
    if (ok && mesi >= 0 && mesi < 12 && text.front().isDigit())
        return;
    MessageBox::warning(this, messages[4]);
    edtMesi->clear();
}

// A date as its field shows it, with a blank for each position not typed.
QString TfrmMain::maskedText(const QLineEdit *edit)
{
    return edit->displayText().replace(u'_', u' ');
}

QString TfrmMain::dateText() const
{
    return maskedText(mskEdtData);
}

bool TfrmMain::nascitaGiven() const
{
    return !maskedText(mskEdtNascita).remove(u'-').trimmed().isEmpty();
}

// A whole birth date takes the place of the two age fields; the real age shows under it as soon
// as both dates are dates.
void TfrmMain::mskEdtNascitaChange()
{
    QDate nascita;
    const bool whole = cVelmora::leggiData(maskedText(mskEdtNascita), nascita);
    for (QLineEdit *e : {edtAnni, edtMesi}) {
        if (whole)
            e->clear();
        e->setEnabled(!whole);
    }
    QDate data;
    const eta::Eta e = eta::reale(nascita, cVelmora::leggiData(dateText(), data) ? data : QDate());
    lblEtaReale->setText(whole && e.anni >= 0 ? eta::testo(e, paroleEta) : QString());
}

bool TfrmMain::storeAgeFromBirth(const QString &testo)
{
    QDate nascita;
    if (!cVelmora::leggiData(testo, nascita)) {
        MessageBox::error(this, u'\'' + testo + QLatin1String("' ") + messages[9]);
        return false;
    }
    const eta::Eta e = eta::reale(nascita, assessment.data);
    if (e.anni < 0) {
        MessageBox::warning(this, nascitaDopoText);
        return false;
    }
    if (!eta::ammessa(e)) {
        MessageBox::warning(this, nascitaNonAmmessaText.arg(eta::testo(e, paroleEta)));
        return false;
    }
    assessment.soggetto.impostaEta(eta::anniRegole, static_cast<qint16>(eta::mesiRegole(e)));
    assessment.soggetto.nascita = nascita;
    return true;
}

QString TfrmMain::ageLine(const cVelmora &r, const QString &anni, const QString &mesi) const
{
    const QString start = lblEtaText + QLatin1String(": ");
    if (r.soggetto.nascita.isValid())
        return start + eta::testo(eta::reale(r.soggetto.nascita, r.data), paroleEta);
    return start + lblAnniText + u' ' + anni + QLatin1String(", ") + lblMesiText + u' ' + mesi;
}

QString TfrmMain::rulesAgeSentence(const cVelmora &r) const
{
    if (!r.soggetto.nascita.isValid())
        return QString();
    const eta::Eta e = eta::reale(r.soggetto.nascita, r.data);
    if (e.anni == eta::anniRegole)
        return QString();
    return etaRegoleText.arg(eta::testo(eta::anniRegole, r.soggetto.mesi, paroleEta));
}

void TfrmMain::bitBtnOkClick()
{
    // With a birth date the age comes from it, and the age fields are not needed.
    const bool nascita = nascitaGiven();
    for (QLineEdit *e : {edtNome, edtCognome, edtAnni, edtMesi}) {
        if (e->text().isEmpty() && !(nascita && (e == edtAnni || e == edtMesi))) {
            MessageBox::warning(this, messages[1]);
            e->setFocus(); // the keyboard goes where the entry is missing
            return;
        }
    }
    assessment.soggetto.impostaSoggetto(edtCognome->text(), edtNome->text());
    assessment.soggetto.nascita = QDate();
    if (!nascita)
        assessment.soggetto.impostaEta(static_cast<qint16>(edtAnni->text().toInt()),
                                       static_cast<qint16>(edtMesi->text().toInt()));
    const QString data = dateText();
    if (!assessment.impostaData(data)) {
        MessageBox::error(this, u'\'' + data + QLatin1String("' ")
                                    + (cVelmora::dataFuoriLimiti(data) ? dataFuoriLimitiText : messages[9]));
        mskEdtData->setFocus();
        return;
    }
    if (nascita && !storeAgeFromBirth(maskedText(mskEdtNascita)))
        return;
    content::Area area;
    if (!readArea(0, area))
        return;

    widgets::setFirstLine(memoData, lblDataText + QLatin1String(": ") + data);
    widgets::setFirstLine(memoEta, ageLine(assessment, edtAnni->text(), edtMesi->text()));
    widgets::setFirstLine(memoIstoData, memoData->toPlainText());
    widgets::setFirstLine(memoIstoEta, memoEta->toPlainText());
    const QString rulesAge = rulesAgeSentence(assessment);
    // Shown only when there is something to say: an empty frame would puzzle the teacher.
    for (Memo *memo : {memoEtaRegole, memoIstoEtaRegole}) {
        widgets::setFirstLine(memo, rulesAge);
        memo->setVisible(!rulesAge.isEmpty());
    }
    // A correction keeps the notes it was saved with; anything else starts without.
    if (ripresa.modo != Ripresa::Modifica) {
        for (cArea &a : assessment.aree)
            a.note.clear();
    }
    pnlIstogramma->setText(pnlIstogrammaText + u' ' + assessment.nomeCompleto());
    setScoringCaption();
    grpBoxAlunno->hide();
    grpBoxDati->show();
    currentArea = 0;
    loadArea(area);
}

void TfrmMain::bitBtnCancelClick()
{
    backToStart();
}

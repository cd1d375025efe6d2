// Scoring one area and showing its result.
#include "formmain.h"
#include "graphsv3.h"
#include "inifile.h"
#include "messagebox.h"
#include "regole.h"
#include "textcolours.h"
#include "updown.h"
#include "widgets.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

// Reads area index + 1 from its file. A missing or unusable file is reported by name and the
// area is not entered: the caller leaves the current screen as it is.
bool TfrmMain::readArea(int index, content::Area &area)
{
    const QString path = content::percorsoArea(appDir, index + 1);
    if (content::leggiArea(path, area))
        return true;
    MessageBox::warning(this, messages[13] + QLatin1String(" '") + QDir::toNativeSeparators(path) + u'\'');
    return false;
}

void TfrmMain::loadArea(const content::Area &area)
{
    pnlArea->setText(area.titolo);
    TGraph *summary = graphIstoArea[currentArea];
    summary->setGraphTitle(area.titolo);
    for (int i = 0; i < numRighe; ++i) {
        // The small chart of the area shows no item texts; a screen reader says them.
        summary->setThisPoint(static_cast<short>(i + 1));
        summary->setPointName(area.voci.value(i));
        edtVoci[i]->setText(area.voci.value(i));
        edtVoci[i]->setCursorPosition(0);
        updValori[i]->setPosition(0);
        edtValori[i]->clear();
        // An area scored before (going back, or a saved profile taken up again) shows its scores.
        if (ripresa.punteggi[currentArea])
            edtValori[i]->setText(QString::number(assessment.aree[currentArea].valori[i]));
    }
    bitBtnIndietroArea->setEnabled(currentArea > 0);
    nameScoringRows();
    edtValori[0]->setFocus();
}

void TfrmMain::bitBtnIndietroAreaClick()
{
    if (currentArea == 0)
        return;
    content::Area area;
    if (!readArea(currentArea - 1, area))
        return;
    --currentArea;
    loadArea(area);
}

void TfrmMain::askToAbandon()
{
    if (MessageBox::question(this, abbandonaText, MessageBox::No) == MessageBox::Yes)
        backToStart();
}

void TfrmMain::memoNoteChange()
{
    const QString text = memoNote->toPlainText();
    if (text.size() > cArea::maxNote) {
        // Typed or pasted beyond the limit: the end is cut, and the cursor stays at the end.
        QString cut = text.left(cArea::maxNote);
        if (cut.back().isHighSurrogate())
            cut.chop(1);
        memoNote->setPlainText(cut);
        memoNote->moveCursor(QTextCursor::End);
        return;
    }
    assessment.aree[currentArea].note = text;
}

void TfrmMain::setScoringCaption()
{
    setWindowTitle(formCaption + QLatin1String(" - ") + messages[0] + QLatin1String(" - "));
}

void TfrmMain::edtValoriChange(QLineEdit *edit)
{
    const QString text = edit->text();
    if (text.isEmpty())
        return;
    // Typed text is digits only; pasted text that is not a number is treated like a value above 30.
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0 || v > 30 || !text.front().isDigit()) {
        MessageBox::warning(this, messages[7]);
        edit->clear();
        return;
    }
    widgets::setTextColor(edit, v <= 9 ? textcolours::red : v <= 20 ? textcolours::blue : textcolours::green);
}

void TfrmMain::bitBtnConfermaClick()
{
    bool warning = false;
    QStringList testi;
    for (int i = 0; i < numRighe; ++i) {
        const QString text = edtValori[i]->text();
        if (text.isEmpty()) {
            MessageBox::warning(this, messages[5]);
            edtValori[i]->setFocus(); // the first score missing
            return;
        }
        const int v = text.toInt();
        graphArea->setThisPoint(static_cast<short>(i + 1));
        graphArea->setLegendText(edtVoci[i]->text());
        graphArea->setGraphData(float(v));
        graphArea->setLabelText(text);
        warning = warning || v < 10;
        testi.append(text);
    }
    assessment.memorizzaValori(currentArea, testi);
    ripresa.punteggi[currentArea] = true;
    graphArea->setGraphTitle(pnlArea->text() + QLatin1String(" - ") + assessment.nomeCompleto());
    graphArea->setDrawMode(2);

    const QString chiave = regole::chiaveArea(assessment.aree[currentArea].totale, assessment.soggetto.mesi);
    memoWarning->hide();
    imgWarning->hide();
    widgets::setFirstLine(memoProfilo,
                          IniFile(content::percorsoProfili(appDir)).readSection(u"area").value(chiave));
    if (warning) {
        memoWarning->show();
        imgWarning->show();
    }
    // The note stays with its area: going back and forth shows it again.
    const QSignalBlocker quiet(memoNote);
    memoNote->setPlainText(assessment.aree[currentArea].note);
    setWindowTitle(formCaption);
    grpBoxDati->hide();
    // The result takes the focus as the screen shows, so a screen reader reads it; Return on it
    // still presses "Prosegui".
    grpBoxStatistiche->show();
}

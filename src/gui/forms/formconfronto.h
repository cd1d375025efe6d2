#pragma once

#include "confronto.h"
#include "eta.h"
#include "inifile.h"
#include "record.h"

#include <QGroupBox>
#include <QList>
#include <QString>

class GroupedBarChart;
class QLabel;
class QPushButton;
class QTableWidget;

// The comparison of one child's assessments across the year: the six area means per date with
// the change from the first to the last, the same as grouped bars, and the items that moved by
// five points or more. A screen of the main form; its captions come from the main form's
// section of the catalogue.
class TfrmConfronto : public QGroupBox
{
    Q_OBJECT

public:
    explicit TfrmConfronto(QWidget *parent = nullptr);
    // The folder of the area files (ending with "/"), for the item texts.
    void setProgramDir(const QString &dir) { appDir = dir; }
    // The captions of [frmMain], as the main form has read them.
    void applyCatalogue(const IniSection &catalogue);
    // The child's name and the screen's, for the name of a printed file: "Rossi Anna", " - Confronto".
    QString documentWho() const { return nomeBambino; }
    QString documentWhat() const;
    QString documentName() const { return documentWho() + documentWhat(); }

    // The dates show six at a time, so that every date and value stays readable: on screen the
    // arrows turn the pages, on paper each page of dates is a page. The change and the items
    // that moved are always from the first date to the last.
    static constexpr int datePerPagina = 6;
    int numPagine() const;
    int pagina() const { return paginaCorrente; }
    void mostraPagina(int pagina);
    // On paper the changed items are printed with the first page only.
    void setVociVisibili(bool visibili);

    QLabel *pnlConfronto = nullptr;
    QTableWidget *grdAree = nullptr;
    GroupedBarChart *graphConfronto = nullptr;
    QLabel *lblVociCambiate = nullptr;
    QTableWidget *grdVoci = nullptr;
    QPushButton *bitBtnStampaConfronto = nullptr;
    QPushButton *bitBtnDocumentoPassaggio = nullptr;
    QPushButton *bitBtnIndietro = nullptr;
    QPushButton *bitBtnDatePrecedenti = nullptr;
    QLabel *lblDate = nullptr;
    QPushButton *bitBtnDateSuccessive = nullptr;

public slots:
    // Fills the screen with the assessments of one child (any order) and shows it alone. nome
    // stands for the child in the title and the printed file's name ("Bambino 1" in an
    // anonymous table); empty: the child's own name.
    void mostra(const QList<cVelmora> &valutazioni, const QString &nome = QString());

signals:
    void indietro();
    void stampa();
    // "Documento di passaggio" for the child shown.
    void passaggio();

private:
    void build();
    void fillAree(int firstDate, int lastDate);
    void fillChart(int firstDate, int lastDate);
    void fillVoci();
    void hideOtherScreens();

    QString appDir;
    QString titolo;
    QString documento;
    QString nomeBambino;
    QString variazione;
    QString area;
    QString voce;
    QString nessunaVoce;
    QString dateText; // "Date %1-%2 di %3"
    confronto::Confronto dati;
    QList<cVelmora> ordinate; // the assessments oldest first, for their ages and notes
    eta::Parole paroleEta;
    QString osservazioni;
    int paginaCorrente = 0;
    QStringList nomiAree;  // the area captions of the verification, for the table
    QStringList nomiBrevi; // the short ones of the histogram, under the bars
};

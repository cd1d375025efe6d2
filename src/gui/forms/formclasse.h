#pragma once

#include "classe.h"
#include "record.h"

#include <QGroupBox>
#include <QList>

#include <functional>

class IniSection;
class ModelloClasse;
class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

// The class table: the verification's profiles one row each, sortable by any column, exported
// as CSV, printed on as many pages as it needs.
class TfrmClasse : public QGroupBox
{
    Q_OBJECT

public:
    explicit TfrmClasse(QWidget *parent = nullptr);

    struct Messaggi
    {
        QString profiloNonValido;
        QString stampaFallita;
        QString scritturaFallita;
    };
    // The captions of [frmMain]; the messages as the main form has them.
    void applyCatalogue(const IniSection &catalogue, const Messaggi &messaggi);
    void setColoreAvviso(const QColor &color);
    // Gives the printer for a document, asking for a file where it prints to one; null when
    // the teacher cancels.
    std::function<QPrinter *(const QString &document)> preparePrinter;

    // Shows the rows of a verification in load order, none selected.
    void mostra(const classe::Elenco &elenco);
    // The view's row as the model holds it (load order), -1 for none.
    int loadRow(int viewRow) const;
    // The CSV of the rows in load order, as velmora-report --csv writes it.
    QByteArray csv() const;

    QLabel *pnlClasse = nullptr;
    QCheckBox *chkBoxAnonimo = nullptr;
    QTableView *tblClasse = nullptr;
    QPushButton *bitBtnConfronto = nullptr;
    QPushButton *bitBtnDocumento = nullptr; // the selected profile's "Documento per la famiglia"
    QPushButton *bitBtnModifica = nullptr;
    QPushButton *bitBtnNuovaOsservazione = nullptr;
    QPushButton *bitBtnEsportaCsv = nullptr;
    QPushButton *bitBtnStampaClasse = nullptr;
    QPushButton *bitBtnIndietro = nullptr;

signals:
    // Every loaded profile of the selected row's child, in load order, as read again now; nome
    // is the name the comparison shows for the child ("Bambino 1" when anonymous), empty for
    // the child's own.
    void confrontoRichiesto(const QList<cVelmora> &valutazioni, const QString &nome);
    void indietro();
    // The selected profile, as read again now, for its document for the family.
    void documentoRichiesto(const cVelmora &valutazione);
    // The selected profile, to correct it in data entry.
    void modificaRichiesta(const QByteArray &percorso);
    // The selected child's latest profile, to observe the child again from it.
    void osservazioneRichiesta(const QByteArray &percorso);

private:
    void chkBoxAnonimoClick();
    void sortByKeyboard(Qt::SortOrder order);
    void updateConfronto();
    void bitBtnConfrontoClick();
    void bitBtnDocumentoClick();
    void bitBtnEsportaCsvClick();
    void bitBtnStampaClasseClick();
    int selectedChild() const;
    // The selected row in load order, -1 for none.
    int selectedRow() const;
    void bitBtnNuovaOsservazioneClick();
    QString documentName(const QString &word) const;

    ModelloClasse *modello = nullptr;
    QSortFilterProxyModel *ordine = nullptr;
    Messaggi testi;
    QString nomeStampa;
    QString dataText;
    QString bambiniText;
    QString paginaText;
    QString altroBambinoText;
    QString esclusiText;
    QString confrontoImpossibileText;
    QString lastCsvFolder;
};

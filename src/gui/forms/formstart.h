#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class StretchedImage;
class TfrmGuida;
class TfrmImpostazioni;
class TfrmMain;

namespace preferenze {
struct Stampa;
}

// The start screen: title page over a picture, the two mode buttons and the quit button.
// It is the application's main form: closing it ends the program.
class TfrmVelmora : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmVelmora(QWidget *parent = nullptr);
    ~TfrmVelmora() override;

    // The main form, asked for at its first use: the program builds it then, so that the start
    // screen comes up alone. programDir holds the area files (empty: the program's own folder).
    void setMainForm(std::function<TfrmMain *()> form, const QString &programDir);
    void setMainForm(TfrmMain *form);
    // The printer chosen through the first-use question; later prints use it.
    QPrinter *printer() const { return currentPrinter.get(); }
    // The main form's way out: no second question, then the program ends.
    void closeFromMain();
    // The teacher's guide, as F1 opens it; made at the first F1.
    TfrmGuida *openGuide();

    QPushButton *bitBtnInsertDati = nullptr;
    QPushButton *bitBtnFine = nullptr;
    QPushButton *bitBtnStatistiche = nullptr;
    // Not one of the title page's three: small, in a corner, for what is set once.
    QPushButton *bitBtnImpostazioni = nullptr;
    // The settings dialog, built and wired at the first click on its button.
    TfrmImpostazioni *impostazioni();
    QLabel *lblProf = nullptr;
    QLabel *lblDpt = nullptr;
    QLabel *lblAnni2 = nullptr;
    QLabel *lblAnni1 = nullptr;
    QLabel *lblTitolo1 = nullptr;
    QLabel *lblTitolo2 = nullptr;
    QLabel *lblScopo2 = nullptr;
    QLabel *lblScopo1 = nullptr;
    StretchedImage *imgMain = nullptr;

signals:
    void programEnded();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void FormCreate();
    void FormResize();
    bool FormCloseQuery();
    void askFirstUseQuestions();
    // The printer and chart colours from now on, as chosen or remembered.
    void usePrinting(const preferenze::Stampa &stampa);
    void bitBtnImpostazioniClick();
    void reportUnusableFiles();
    void bitBtnInsertDatiClick();
    void bitBtnStatisticheClick();
    void bitBtnFineClick();

    bool firstUse = true;
    QString messages[3];
    bool closingFromMain = false;
    bool contentChecked = false;
    // The main form, built by mainForm when first asked for; nullptr when there is none.
    TfrmMain *frmMain();
    std::function<TfrmMain *()> mainForm;
    QString programDir;
    std::unique_ptr<QPrinter> currentPrinter;
    std::unique_ptr<TfrmGuida> frmGuida;
    TfrmImpostazioni *frmImpostazioni = nullptr;
};

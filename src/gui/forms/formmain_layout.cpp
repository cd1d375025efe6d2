// The static layout of the main form's screens: bounds, fonts and colours, in one place.
// Captions come from the catalogue (formmain.cpp); handlers live in the screens' own files.
#include "chartcolours.h"
#include "filecontrols.h"
#include "formmain.h"
#include "graphsv3.h"
#include "pictures.h"
#include "textcolours.h"
#include "updown.h"
#include "widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace widgets;

namespace {

// Families are named here; the sizes passed with them below are pixel sizes fixed by the form's
// layout.
const QString sansSerif = QStringLiteral("MS Sans Serif");
const QString arial = QStringLiteral("Arial");

QFont formFont()
{
    // The regular text of the form; boldFont is the same face and size in bold.
    return font(sansSerif, 11);
}

QFont boldFont()
{
    return font(sansSerif, 11, true);
}

QFont titleFont(int pixels)
{
    // The screens' red title panels use Arial bold at the size each screen passes.
    return font(arial, pixels, true);
}

// A value label one pixel inside its frame, on white.
QLabel *framedValue(QWidget *parent, const QByteArray &frameName, const QByteArray &labelName, const QRect &frame,
                    const QFont &valueFont, Qt::Alignment alignment = Qt::AlignCenter)
{
    // Only a border: a reader would announce it with the group box's title.
    widgets::hideFromReaders(shape(parent, frameName, frame));
    // The label is inset by one pixel on each side, so the frame's border stays visible around it.
    // For example, the frame {7, 24, 293, 22} gives a label at {8, 25, 291, 20}.
    QLabel *l = label(parent, labelName, frame.adjusted(1, 1, -1, -1), valueFont, Qt::black, alignment);
    // Without auto-fill the white Window colour set below would not be painted behind the text.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    return l;
}

// One chart per call. Its number of points is the number of bars, and maxValue is the top of its
// scale; scores run from 0 to 30, so most callers pass 30.
TGraph *chart(QWidget *parent, const QByteArray &name, const QRect &bounds, int points, double maxValue)
{
    auto *g = new TGraph(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(bounds);
    g->setFont(font(arial, 11));
    g->setNumPoints(points);
    g->setMaxValue(maxValue);
    return g;
}

// The linked drive, folder and "*.sav" file lists of the save screen and the chooser.
void fileControls(QWidget *parent, const QByteArray &suffix, const QRect &drives, const QRect &dirs,
                  const QRect &files, TDriveComboBox *&drv, TDirectoryListBox *&dir, TFileListBox *&file)
{
    // The three lists are named by suffix: "" gives drvCmbBox, dirLstBox and fileLstBox, while
    // "Carica" gives drvCmbBoxCarica and so on.
    drv = new TDriveComboBox(parent);
    drv->setObjectName(QString::fromLatin1("drvCmbBox" + suffix));
    drv->setGeometry(drives);
    dir = new TDirectoryListBox(parent);
    dir->setObjectName(QString::fromLatin1("dirLstBox" + suffix));
    dir->setGeometry(dirs);
    file = new TFileListBox(parent);
    file->setObjectName(QString::fromLatin1("fileLstBox" + suffix));
    file->setGeometry(files);
    // Only files matching "*.sav" are listed.
    file->setMask(QStringLiteral("*.sav"));
    // The links run one way, from the drive list to the folder list and from the folder list to
    // the file list.
    drv->setDirListBox(dir);
    dir->setFileListBox(file);
}

QByteArray numbered(const char *prefix, int n)
{
    // For example, ("graphIstoArea", 1) gives "graphIstoArea1".
    return QByteArray(prefix) + QByteArray::number(n);
}

} // namespace

// Every screen is a group box placed directly on the form. It starts hidden, and the handlers show
// the one in use.
QGroupBox *TfrmMain::screen(const char *name, const QRect &bounds)
{
    auto *box = new QGroupBox(this);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(bounds);
    box->hide();
    return box;
}

// Among siblings, Qt draws widgets created later in front of earlier ones. The help panel is built
// last, so it lies over every screen built here.
void TfrmMain::buildScreens()
{
    buildAlunno();
    buildDati();
    buildStatistiche();
    buildIstogramma();
    buildSalva();
    buildCarica();
    buildVerifica();
    // The class table and the comparison are built at their first use: classe(), confronto().
    buildHelp();
}

void TfrmMain::buildAlunno()
{
    // The pointer is kept both in the member and in g, which the lines below use as the parent.
    QGroupBox *g = grpBoxAlunno = screen("grpBoxAlunno", {327, 1, 408, 342});
    const QFont labelFont = widgets::font(arial, 21);
    const QFont ageFont = widgets::font(arial, 13, true);
    const QFont ageEditFont = widgets::font(sansSerif, 16, true);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

    pnlAlunno = widgets::panel(g, "pnlAlunno", {66, 16, 277, 33}, titleFont(19), textcolours::red, 3);
    lblNome = widgets::label(g, "lblNome", {72, 64, 69, 24}, labelFont, textcolours::blue, right);
    edtNome = widgets::edit(g, "edtNome", {153, 64, 209, 25}, boldFont());
    lblCognome = widgets::label(g, "lblCognome", {40, 98, 101, 24}, labelFont, textcolours::blue, right);
    edtCognome = widgets::edit(g, "edtCognome", {153, 98, 209, 25}, boldFont());
    lblEta = widgets::label(g, "lblEta", {72, 138, 36, 24}, labelFont, textcolours::blue, right);
    lblAnni = widgets::label(g, "lblAnni", {139, 142, 44, 16}, ageFont, textcolours::blue, right);
    edtAnni = widgets::edit(g, "edtAnni", {191, 136, 32, 33}, ageEditFont);
    // The years field takes one character and the months field takes two.
    edtAnni->setMaxLength(1);
    lblMesi = widgets::label(g, "lblMesi", {232, 142, 53, 16}, ageFont, textcolours::blue, right);
    edtMesi = widgets::edit(g, "edtMesi", {292, 136, 41, 33}, ageEditFont);
    edtMesi->setMaxLength(2);
    lblData = widgets::label(g, "lblData", {80, 197, 61, 24}, labelFont, textcolours::blue, right);
    mskEdtData = widgets::edit(g, "mskEdtData", {153, 197, 97, 19}, boldFont());
    // Day and month may stay blank, the year is required; "_" marks untyped positions.
    mskEdtData->setInputMask(QStringLiteral("99-99-0000;_"));
    const QFont okFont = widgets::font(arial, 24, true, true);
    bitBtnOk = widgets::button(g, "bitBtnOk", {67, 243, 121, 49}, okFont);
    bitBtnCancel = widgets::button(g, "bitBtnCancel", {220, 243, 121, 49}, okFont);
    lblMsg1 = widgets::label(g, "lblMsg1", {27, 299, 354, 40}, widgets::font(arial, 16), Qt::black, Qt::AlignCenter, true);

    // The birth date beside the assessment's date, its caption above it and the real age under it.
    lblNascita = widgets::label(g, "lblNascita", {262, 175, 140, 18}, ageFont, textcolours::blue);
    mskEdtNascita = widgets::edit(g, "mskEdtNascita", {262, 197, 97, 19}, boldFont());
    // Every position may stay blank: the field is optional.
    mskEdtNascita->setInputMask(QStringLiteral("99-99-9999;_"));
    lblEtaReale = widgets::label(g, "lblEtaReale", {262, 219, 140, 17}, boldFont(), Qt::black);

    // Tab runs from the name through the ages and the assessment date, then to the birth date,
    // which sits beside it, and on to the buttons.
    setTabOrder(edtNome, edtCognome);
    setTabOrder(edtCognome, edtAnni);
    setTabOrder(edtAnni, edtMesi);
    setTabOrder(edtMesi, mskEdtData);
    setTabOrder(mskEdtData, mskEdtNascita);
    setTabOrder(mskEdtNascita, bitBtnOk);
    setTabOrder(bitBtnOk, bitBtnCancel);
}

void TfrmMain::buildDati()
{
    QGroupBox *g = grpBoxDati = screen("grpBoxDati", {16, 11, 635, 450});
    // The area title panel spans the screen; loadArea writes each area's title into it.
    pnlArea = widgets::panel(g, "pnlArea", {10, 16, 615, 33}, titleFont(16), textcolours::red);
    lblMsg2 = widgets::label(g, "lblMsg2", {10, 396, 372, 44}, widgets::font(arial, 16), Qt::black, Qt::AlignLeft | Qt::AlignVCenter,
                    true);
    // Back and Confirm sit side by side under the grid, with the message on their left.
    bitBtnIndietroArea = widgets::button(g, "bitBtnIndietroArea", {392, 400, 113, 40}, widgets::font(arial, 16, true, true));
    bitBtnConferma = widgets::button(g, "bitBtnConferma", {512, 400, 113, 40}, widgets::font(arial, 24, true, true));
}

void TfrmMain::buildHelp()
{
    // The help panel has no fixed bounds here. Its black raised frame and the 4-pixel margins
    // leave a black border around the aqua memo.
    pnlHelp = new QFrame(this);
    pnlHelp->setObjectName(QStringLiteral("pnlHelp"));
    pnlHelp->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlHelp->setLineWidth(2);
    pnlHelp->setAutoFillBackground(true);
    QPalette black = pnlHelp->palette();
    black.setColor(QPalette::Window, Qt::black);
    pnlHelp->setPalette(black);
    auto *layout = new QVBoxLayout(pnlHelp);
    layout->setContentsMargins(4, 4, 4, 4);
    // The memo gets empty bounds because the layout sizes it to the panel.
    memoHelp = widgets::memo(pnlHelp, "memoHelp", {}, widgets::font(QStringLiteral("Courier New"), 12));
    memoHelp->setFrameStyle(QFrame::NoFrame);
    QPalette aqua = memoHelp->palette();
    aqua.setColor(QPalette::Window, QColor(0, 255, 255));
    aqua.setColor(QPalette::WindowText, Qt::black);
    // The palette must be set on the memo itself, or it would keep its own colours inside the
    // black panel.
    memoHelp->setPalette(aqua);
    layout->addWidget(memoHelp);
    pnlHelp->hide();
}

void TfrmMain::buildStatistiche()
{
    QGroupBox *g = grpBoxStatistiche = screen("grpBoxStatistiche", {40, 11, 633, 439});
    // The chart gives up some height to the teacher's observations under it.
    graphArea = chart(g, "graphArea", {8, 14, 617, 200}, numRighe, 30);
    lblOsservazioni = widgets::label(g, "lblOsservazioni", {8, 217, 200, 15}, boldFont(), textcolours::blue);
    memoNote = new QPlainTextEdit(g);
    memoNote->setObjectName(QStringLiteral("memoNote"));
    memoNote->setGeometry(8, 233, 617, 45);
    memoNote->setFont(formFont());
    // Tab moves the focus on instead of typing a tab into the note.
    memoNote->setTabChangesFocus(true);
    // With no horizontal scroll bar, long lines wrap to the memo's width.
    memoNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoData = widgets::lineMemo(g, "memoData", {8, 284, 198, 22}, boldFont());
    memoEta = widgets::lineMemo(g, "memoEta", {8, 310, 198, 22}, boldFont());
    memoEtaRegole = widgets::memo(g, "memoEtaRegole", {8, 336, 198, 40}, formFont());
    lblProfilo = widgets::label(g, "lblProfilo", {214, 284, 120, 15}, boldFont(), textcolours::blue);
    memoProfilo = widgets::memo(g, "memoProfilo", {214, 300, 411, 74}, formFont());
    imgWarning = new QLabel(g);
    imgWarning->setObjectName(QStringLiteral("imgWarning"));
    imgWarning->setGeometry(8, 386, 32, 32);
    // The program's own sign: the style's comes through an icon-theme search at every start.
    imgWarning->setPixmap(pictures::icon(QStringLiteral(":/avviso.png")));
    // The sign and this red text are hidden and shown together; bitBtnConfermaClick shows them
    // when any score of the area is under 10.
    memoWarning = widgets::memo(g, "memoWarning", {46, 380, 350, 52}, boldFont());
    widgets::setTextColor(memoWarning, textcolours::red);
    const QFont buttonFont = widgets::font(arial, 13, true, true);
    // Print and Continue share one font and sit at the bottom right, 3 pixels apart.
    bitBtnStampaArea = widgets::button(g, "bitBtnStampaArea", {402, 396, 110, 32}, buttonFont);
    bitBtnProsegui = widgets::button(g, "bitBtnProsegui", {515, 396, 110, 32}, buttonFont);
}

void TfrmMain::buildIstogramma()
{
    QGroupBox *g = grpBoxIstogramma = screen("grpBoxIstogramma", {192, 19, 617, 446});
    pnlIstogramma = widgets::panel(g, "pnlIstogramma", {8, 14, 364, 26}, titleFont(16), textcolours::red);
    const QFont buttonFont = widgets::font(arial, 13, true, true);
    bitBtnIstoStampa = widgets::button(g, "bitBtnIstoStampa", {378, 15, 104, 24}, buttonFont);
    bitBtnFine = widgets::button(g, "bitBtnFine", {486, 15, 123, 24}, buttonFont);
    memoIstoData = widgets::lineMemo(g, "memoIstoData", {8, 44, 180, 22}, boldFont());
    memoIstoEta = widgets::lineMemo(g, "memoIstoEta", {192, 44, 180, 22}, boldFont());
    // Under Stampa and Fine, beside the date and the age: out of the charts' way.
    bitBtnDocumentoFamiglia = widgets::button(g, "bitBtnDocumentoFamiglia", {378, 43, 231, 24}, buttonFont);
    // The histogram has one bar per area, on the same 0 to 30 scale as the scores.
    graphIstogramma = chart(g, "graphIstogramma", {8, 70, 200, 240}, cVelmora::numAree, 30);
    // Six small charts of the items, three to a row, beside the histogram.
    for (int k = 0; k < cVelmora::numAree; ++k) {
        // The columns are at 212, 344 and 476 (131 wide, 1 pixel apart), and the rows at 70 and
        // 192. For example, k = 4 lands at (344, 192); the last column ends at 607, inside the
        // box's 617.
        const QRect bounds(212 + (k % 3) * 132, 70 + (k / 3) * 122, 131, 118);
        graphIstoArea[k] = chart(g, numbered("graphIstoArea", k + 1), bounds, numRighe, 30);
    }
    lblEndProfilo = widgets::label(g, "lblEndProfilo", {8, 314, 120, 15}, boldFont(), textcolours::blue);
    // This line sits to the right of the "profile" label, above the long memo.
    memoIstoEtaRegole = widgets::lineMemo(g, "memoIstoEtaRegole", {132, 312, 477, 17}, formFont());
    memoProfiloEnd = widgets::memo(g, "memoProfiloEnd", {8, 330, 601, 110}, formFont());
}

void TfrmMain::buildSalva()
{
    QGroupBox *g = grpBoxSalva = screen("grpBoxSalva", {256, 11, 393, 449});
    pnlSalvaDati = widgets::panel(g, "pnlSalvaDati", {58, 17, 277, 33}, titleFont(19), textcolours::red);
    lblFileName = widgets::label(g, "lblFileName", {81, 74, 55, 13}, boldFont(), textcolours::blue);
    edtFileName = widgets::edit(g, "edtFileName", {143, 72, 169, 25}, formFont());
    // An empty suffix gives the save screen's plain control names.
    fileControls(g, "", {84, 111, 225, 22}, {84, 144, 225, 92}, {84, 256, 225, 119}, drvCmbBox, dirLstBox,
                 fileLstBox);
    // Shows the profiles already in the folder; nothing to choose there.
    fileLstBox->setEnabled(false);
    const QFont buttonFont = widgets::font(arial, 24, true, true);
    bitBtnOkSalva = widgets::button(g, "bitBtnOkSalva", {59, 393, 121, 40}, buttonFont);
    bitBtnCancelSalva = widgets::button(g, "bitBtnCancelSalva", {212, 393, 121, 40}, buttonFont);
}

void TfrmMain::buildCarica()
{
    QGroupBox *g = grpBoxCarica = screen("grpBoxCarica", {268, 11, 242, 449});
    pnlCarica = widgets::panel(g, "pnlCarica", {8, 17, 225, 33}, titleFont(19), textcolours::red);
    fileControls(g, "Carica", {8, 55, 225, 22}, {8, 82, 225, 103}, {8, 189, 225, 177}, drvCmbBoxCarica,
                 dirLstBoxCarica, fileLstBoxCarica);
    // The chooser lets several profiles be selected at once.
    fileLstBoxCarica->setMultiSelect(true);
    chkBoxPreview = widgets::checkBox(g, "chkBoxPreview", {8, 376, 137, 19}, boldFont());
    const QFont buttonFont = widgets::font(arial, 19, true, true);
    bitBtnOkCarica = widgets::button(g, "bitBtnOkCarica", {8, 401, 106, 40}, buttonFont);
    bitBtnCancelCarica = widgets::button(g, "bitBtnCancelCarica", {127, 401, 106, 40}, buttonFont);

    // The preview group starts at x 272, beyond the box's initial 242, so it shows only when
    // chkBoxPreviewClick widens the box.
    grpBoxPreview = new QGroupBox(g);
    grpBoxPreview->setObjectName(QStringLiteral("grpBoxPreview"));
    grpBoxPreview->setGeometry(272, 48, 307, 297);
    grpBoxPreview->setFont(boldFont());
    QWidget *p = grpBoxPreview;
    lblPreviewNome = framedValue(p, "shpPreviewNome", "lblPreviewNome", {7, 24, 293, 22}, titleFont(16));
    widgets::setTextColor(lblPreviewNome, textcolours::blue);
    lblPreviewEta = framedValue(p, "shpPreviewEta", "lblPreviewEta", {7, 56, 141, 17}, formFont());
    lblPreviewData = framedValue(p, "shpPreviewData", "lblPreviewData", {159, 56, 141, 17}, formFont());
    lblRiepilogo = widgets::label(p, "lblRiepilogo", {111, 82, 84, 13}, boldFont(), textcolours::red, Qt::AlignCenter);
    // Areas 0 to 2 fill the left column (x 7) and areas 3 to 5 the right one (x 162); k % 3 picks
    // the row. For example, k = 4 puts the name at (162, 136) and its mean box at (275, 136), 25
    // square and ending at 300, inside the group's 307.
    const int rows[3] = {104, 136, 168};
    for (int k = 0; k < cVelmora::numAree; ++k) {
        const int y = rows[k % 3];
        const int x = k < 3 ? 7 : 162;
        lblPreviewArea[k] = framedValue(p, numbered("shpPreviewArea", k + 1), numbered("lblPreviewArea", k + 1),
                                        {x, y, 108, 17}, formFont());
        lblPreviewMediaArea[k] = framedValue(p, numbered("shpPreviewMediaArea", k + 1),
                                             numbered("lblPreviewMediaArea", k + 1), {x + 113, y, 25, 25},
                                             widgets::font(sansSerif, 13, true));
    }
    memoPreviewProfilo = new QPlainTextEdit(p);
    memoPreviewProfilo->setObjectName(QStringLiteral("memoPreviewProfilo"));
    memoPreviewProfilo->setGeometry(7, 200, 293, 92);
    memoPreviewProfilo->setFont(formFont());
    // The profile text of a preview can be read and scrolled but not edited.
    memoPreviewProfilo->setReadOnly(true);
    memoPreviewProfilo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This memo is a child of the chooser box rather than of the preview group, and at x 272 it
    // too shows only in the widened box.
    memoPreviewInfo = widgets::memo(g, "memoPreviewInfo", {272, 352, 307, 89}, formFont());
    QPalette face = memoPreviewInfo->palette();
    // Its background takes the button face colour of the same palette.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    memoPreviewInfo->setPalette(face);
}

void TfrmMain::buildVerifica()
{
    QGroupBox *g = grpBoxVerifica = screen("grpBoxVerifica", {71, 27, 625, 450});
    pnlVerifica = widgets::panel(g, "pnlVerifica", {136, 9, 353, 25}, titleFont(16), textcolours::red);
    lblStatisticaAree = widgets::label(g, "lblStatisticaAree", {8, 47, 139, 15}, boldFont(), textcolours::blue);
    lblMedia = widgets::label(g, "lblMedia", {199, 39, 228, 15}, boldFont(), Qt::black, Qt::AlignCenter);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QFont valueFont = widgets::font(sansSerif, 16, true);
    // Areas 0 to 2 have their names at x 3 and their means at x 137; areas 3 to 5 have them at x
    // 194 and x 334. Each value frame starts 2 pixels higher and is 20 high, so it brackets the
    // 15-pixel name beside it.
    const int areaRows[3] = {71, 95, 119};
    for (int k = 0; k < cVelmora::numAree; ++k) {
        const int y = areaRows[k % 3];
        const bool left = k < 3;
        lblArea[k] = widgets::label(g, numbered("lblArea", k + 1), {left ? 3 : 194, y, left ? 130 : 135, 15}, formFont(),
                           Qt::black, right);
        lblMediaArea[k] = framedValue(g, numbered("shpArea", k + 1), numbered("lblMediaArea", k + 1),
                                      {left ? 137 : 334, y - 2, 41, 20}, valueFont);
    }
    memoStatisticaAree = widgets::memo(g, "memoStatisticaAree", {6, 142, 377, 91}, formFont());
    // Both statistics memos can scroll, for text longer than their height.
    memoStatisticaAree->setScrollable(true);
    // Each bar is labelled with its mean; the legend names the areas.
    graphStatAree = chart(g, "graphStatAree", {388, 54, 231, 179}, cVelmora::numAree, 30);

    lblStatisticaScansioni = widgets::label(g, "lblStatisticaScansioni", {8, 234, 172, 15}, boldFont(), textcolours::blue);
    // Bands 0 to 3 take the left column and the rest reuse the four rows on the right, at b - 4,
    // so the four-entry array holds at most eight bands. These names are numbered from 0, unlike
    // the areas' names, which start at 1.
    const int bandRows[4] = {256, 280, 304, 328};
    for (int b = 0; b < cVelmora::numScansioni; ++b) {
        const bool left = b < 4;
        const int y = bandRows[left ? b : b - 4];
        lblScansione[b] = widgets::label(g, numbered("lblScansione", b), {left ? 3 : 189, y, 125, 15}, formFont(), Qt::black,
                                right);
        lblValScansione[b] = framedValue(g, numbered("shpScansioni", b), numbered("lblValScansione", b),
                                         {left ? 130 : 316, y - 2, 58, 20}, valueFont);
    }
    lblInfoScansioni = widgets::label(g, "lblInfoScansioni", {203, 328, 171, 13}, formFont(), Qt::black, Qt::AlignCenter);
    memoStatisticaScansioni = widgets::memo(g, "memoStatisticaScansioni", {6, 351, 377, 94}, formFont());
    memoStatisticaScansioni->setScrollable(true);
    const QFont buttonFont = widgets::font(arial, 13, true, true);
    bitBtnStampaVerifica = widgets::button(g, "bitBtnStampaVerifica", {392, 419, 110, 24}, buttonFont);
    bitBtnNuovaVerifica = widgets::button(g, "bitBtnNuovaVerifica", {504, 419, 110, 24}, buttonFont);
    // Beside the title, where the screen has room: the rest of it stays as it was.
    bitBtnClasse = widgets::button(g, "bitBtnClasse", {504, 9, 110, 24}, buttonFont);
    // Created last so that, made taller for printing, it lies in front of the two buttons.
    graphStatScansioni = chart(g, "graphStatScansioni", {388, 238, 231, 179}, cVelmora::numScansioni, 0);
    // The bars take the band colours, in order, from chartcolours::bands.
    graphStatScansioni->setBarColours({chartcolours::bands.begin(), chartcolours::bands.end()});
}

#pragma once

#include "safewrite.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPagedPaintDevice;
class QPainter;
class QPixmap;
class QPrinter;

// The print form: a white form whose one image shows the picture of a screen 1:1 from its
// top-left corner; printing prints this form. It is never shown: the pictures are taken and
// printed without a window.
class TfrmPrint : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmPrint(QWidget *parent = nullptr);

    QLabel *imgPrint = nullptr;

    // One sheet of paper: the band of rows alto to basso of the screen's box, after prepara()
    // (when set) has laid the screen out for it.
    struct Foglio
    {
        std::function<void()> prepara;
        int alto = 0;
        int basso = 0;
    };

    // The screen's box, where it stands on each page's picture, and the picture's least size.
    void setSource(QWidget *box, const QPoint &at, const QSize &sheet);
    // Prints the sheets in one print job or one file, each at the top-left of the printable area,
    // scaled so that it keeps the size it has on a screen of screenDpi: orientation, paper and
    // copies stay as the printer is set. The box is drawn onto the page, so text stays text and
    // charts stay lines at any zoom, in grey too. False when the printer cannot print; a print to a PDF
    // file that cannot be written completely leaves the file as it was (or no file), and says why
    // in *fileError. The picture of the last sheet stays on imgPrint.
    bool printOn(QPrinter *printer, int screenDpiX, int screenDpiY, safewrite::Error *fileError,
                 const QList<Foglio> &fogli);
    // Where the picture lands on the page, in printer pixels.
    static QRect printedRect(const QSize &picture, int printerDpiX, int printerDpiY, int screenDpiX, int screenDpiY);
    // How many screen pixels of a page's height the printer can print on.
    static int pageHeight(const QPrinter &printer, int screenDpiY);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void takePicture(const Foglio &foglio);
    bool paintPages(QPagedPaintDevice *device, bool vector, bool grey, int screenDpiX, int screenDpiY,
                    const QList<Foglio> &fogli);
    void paintPage(QPainter &painter, const Foglio &foglio, bool vector, bool grey, int screenDpiX, int screenDpiY) const;

    QWidget *source = nullptr;
    QPoint sourceAt;
    QSize sheetSize;
};

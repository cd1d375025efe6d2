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
// top-left corner; printing prints this form.
class TfrmPrint : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmPrint(QWidget *parent = nullptr);

    QLabel *imgPrint = nullptr;

    // Prints the picture on one page, at the top-left of the printable area, scaled so that it
    // keeps the size it has on a screen of screenDpi: orientation, paper and copies stay as the
    // printer is set. False when the printer cannot print; a print to a PDF file that cannot be
    // written completely leaves the file as it was (or no file), and says why in *fileError.
    // A document of several pages: before each page after the first, turnPage(n) puts page n's
    // picture on this form (and its source); all pages go in one print job or one file.
    bool printOn(QPrinter *printer, int screenDpiX, int screenDpiY, safewrite::Error *fileError = nullptr,
                 int pages = 1, const std::function<void(int)> &turnPage = {});
    // The form and the part of it the picture was taken of: printed by drawing that part
    // straight onto the page, so text stays text and charts stay lines at any zoom. The picture
    // is printed instead for a grey printer, which only a picture can be turned grey for, or
    // without a source.
    void setSource(QWidget *form, const QRect &part);
    // Where the picture lands on the page, in printer pixels.
    static QRect printedRect(const QSize &picture, int printerDpiX, int printerDpiY, int screenDpiX, int screenDpiY);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool paintPages(QPagedPaintDevice *device, bool vector, bool grey, int screenDpiX, int screenDpiY, int pages,
                    const std::function<void(int)> &turnPage) const;
    void paintPage(QPainter &painter, const QPixmap &picture, bool vector, int screenDpiX, int screenDpiY) const;

    QWidget *source = nullptr;
    QRect sourcePart;
};

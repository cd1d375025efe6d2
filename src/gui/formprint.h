#pragma once

#include <QWidget>

class QLabel;

// The print form: a white form whose one image shows the picture of a screen 1:1 from its
// top-left corner; printing prints this form.
class TfrmPrint : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmPrint(QWidget *parent = nullptr);

    QLabel *imgPrint = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

#pragma once

#include "ui_Unit3.h"

#include <QWidget>

// The picture view: one layer of the current slot as pictures, edited by clicks.
class TForm3 : public QWidget, public Ui::TForm3 {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
};

extern TForm3* Form3;

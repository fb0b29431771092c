#pragma once

#include <QPushButton>

// A push button class of its own for the picture view's brick fill; it adds
// nothing to the standard button.
class TButton1 : public QPushButton {
    Q_OBJECT
public:
    explicit TButton1(QWidget* parent = nullptr);
};

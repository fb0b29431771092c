/*
 * Hands the parent to QPushButton, which does all the work.
 */
#include "widgets/Button1.h"

TButton1::TButton1(QWidget* parent) : QPushButton(parent) {}

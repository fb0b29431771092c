/*
 * Describes the TButton1 widget to Qt Designer: its name and group in the widget box, the header
 * that generated code includes, and how to create one on a form.
 */
#include "Button1Plugin.h"

#include "widgets/Button1.h"

#include <QIcon>

Button1Plugin::Button1Plugin(QObject* parent) : QObject(parent) {}

QString Button1Plugin::name() const {
    return QStringLiteral("TButton1");
}

QString Button1Plugin::group() const {
    return QStringLiteral("Custom");
}

QString Button1Plugin::toolTip() const {
    return QStringLiteral("Push button");
}

QString Button1Plugin::whatsThis() const {
    return toolTip();
}

QString Button1Plugin::includeFile() const {
    return QStringLiteral("widgets/Button1.h");
}

QIcon Button1Plugin::icon() const {
    return {};
}

bool Button1Plugin::isContainer() const {
    return false;
}

QWidget* Button1Plugin::createWidget(QWidget* parent) {
    return new TButton1(parent);
}

// The class here must match name(), since Designer uses it to tie the new widget to this plugin.
QString Button1Plugin::domXml() const {
    return QStringLiteral("<ui language=\"c++\"><widget class=\"TButton1\" name=\"button\">"
                          "<property name=\"text\"><string>Button</string></property>"
                          "</widget></ui>");
}

#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <string>

namespace trovana {

// The text of a label or the caption of a button, as a window's rules write
// it; a label takes the size of its new text.
inline void setControlText(QWidget* control, const std::string& text)
{
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(QString::fromStdString(text));
        label->adjustSize();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(QString::fromStdString(text));
    }
}

}  // namespace trovana

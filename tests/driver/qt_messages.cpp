/*
 * Sends Qt's messages to standard error through a handler for the whole process, which drops those
 * that begin with one fixed phrase.
 */
#include "qt_messages.h"

#include <QString>
#include <QtGlobal>

#include <iostream>

namespace trovana::driver {

namespace {

void passOn(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::cerr << qFormatLogMessage(type, context, message).toStdString() << std::endl;
}

}  // namespace

void passOnQtMessages()
{
    qInstallMessageHandler(passOn);
}

}  // namespace trovana::driver

#pragma once

// What every test file needs: GoogleTest, readable Qt values in its messages, and a way to wait.

#include "support/Waiting.h"

#include <QByteArray>
#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE

inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* stream)
{
    *stream << testing::PrintToString(bytes.toStdString());
}

QT_END_NAMESPACE

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the program's command line asks for. The main window's DanezCommanda reads it with
// ReadCommandLine and applies it: the data source replaces strDSN, the size is in pixels.
struct CommandLineSettings {
    std::optional<QString> Dsn;
    std::optional<double> WidthPixels;
    std::optional<double> HeightPixels;
};

// The program's whole argument text: its arguments after the program's own name, joined by blanks.
QString CommandLineText(const QStringList& arguments);

// Reads the switches usr:, pwd:, act:, dsn:, x: and y: (letter case ignored, found anywhere in the
// text, first occurrence; the value runs to the next blank or the end). usr:, pwd: and act: are
// accepted and have no effect; x: and y: read a comma as the decimal point, and text that is no
// number as 0.
CommandLineSettings ReadCommandLine(const QString& argumentText);

#pragma once

#include <QString>
#include <QStringList>

// The texts of a PDF file's pages, each in the order its page draws them (pdftotext -raw), one
// string a page; empty when the file cannot be read.
QStringList PdfPageTexts(const QString& file);

// The title a PDF file carries in its document information (pdfinfo); empty when none.
QString PdfTitle(const QString& file);

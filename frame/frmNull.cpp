/*
 * Builds a frameless tool window 15 twips square, placed at -79995 twips on both axes, that
 * accepts focus by Tab or click.
 */
#include "frame/frmNull.h"

#include "platform/forms/Twips.h"

frmNull::frmNull(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmNull"));
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(forms::TwipsToPixels(-79995), forms::TwipsToPixels(-79995), forms::TwipsToPixels(15),
                forms::TwipsToPixels(15));
}

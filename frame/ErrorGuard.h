#pragma once

#include "frame/basCommonErrors.h"
#include "platform/vb/ErrObject.h"

#include <exception>
#include <type_traits>

// Runs a procedure body; a failure becomes the current error and is reported under the
// procedure's qualified name ("frmMain.cmdZaloguj_Click"). The procedure then simply leaves.
// Returns true when the body completed.
template <typename Body>
bool OnErrorReport(const char* moduleProc, Body&& body) {
    try {
        body();
        return true;
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
    }
    try {
        basCommon::ReportError(QString::fromUtf8(moduleProc));
    } catch (...) {
        // The report itself failed: nothing more can be shown, and nothing may reach the event loop.
    }
    return false;
}

// A step whose failure is ignored (focus changes, existence tests, best-effort refreshes).
template <typename Body>
bool OnErrorResumeNext(Body&& body) {
    try {
        body();
        return true;
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        return false;
    }
}

/*
 * Puts off building two windows until asked, once, and makes just those still null.
 */
#include "HiddenWindows.h"

#include "SpokenChanges.h"
#include "Unit2.h"
#include "Unit3.h"

namespace {
bool pending = false;
} // namespace

void ExpectHiddenWindows() {
    pending = true;
}

bool HiddenWindowsPending() {
    return pending;
}

void MakeHiddenWindows() {
    if (!pending)
        return;
    if (!OKRightDlg)
        OKRightDlg = new TOKRightDlg;
    if (!Form3) {
        Form3 = new TForm3;
        SpeakToolChanges(Form3);
    }
    // Cleared last: if a constructor throws, a later call still makes the missing window.
    pending = false;
}

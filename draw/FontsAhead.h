#pragma once

// The fonts of the text draw/ draws.

#include <functional>
#include <thread>

// BODY on a thread of its own, kept off the processor of the thread that
// makes it: a new thread is queued on its maker's processor, and the two
// share it, each at half speed, until the scheduler moves one of them, often
// milliseconds later while other processors idle. It waits for its place
// before it runs. Throws std::system_error where no thread can be made.
std::thread ThreadBeside(std::function<void()> body);

// Once the font database is loaded: the windows' "MS Sans Serif", which no
// system has, becomes another name of the first installed face of its
// substitutes (SubstituteEditorFont), the face the substitution finds. A
// family missing from the database costs every font made of it a question to
// fontconfig for every face that could stand in for it, once per script; a
// name of an installed face costs none.
void NameEditorFont();

// Loads the font database and names the windows' font (NameEditorFont) on a
// thread of its own, from its making on, for a program that has work without
// text to do first: the text drawn here waits for it (AwaitFonts). Its end
// waits for the thread. One at a time.
class FontsAhead {
public:
    FontsAhead();
    ~FontsAhead();
    FontsAhead(const FontsAhead&) = delete;
    FontsAhead& operator=(const FontsAhead&) = delete;
};
// Waits for the fonts a FontsAhead loads, if one does; every drawing of text
// in draw/ asks it first, since text drawn while the windows' font is being
// named could take another face.
void AwaitFonts();

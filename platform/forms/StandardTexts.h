#pragma once

namespace forms {

// Loads Qt's own Polish texts, so that the standard dialogs and buttons (file dialogs, input
// boxes, "Anuluj") speak Polish like the rest of the program. Once per program; false when the
// translation is not installed, and the standard texts then stay Qt's English ones.
bool UsePolishStandardTexts();

} // namespace forms

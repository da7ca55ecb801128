#pragma once

namespace navigator {
class XNavigator;
}

namespace basCommon {

// Gives a navigator (the main one or a record dialog's) the program's message texts and button pictures.
void SetupNavigatorTexts(navigator::XNavigator& navigator);

} // namespace basCommon

#pragma once

class QWidget;

namespace forms {

// Tab comes into a group of option buttons at its chosen option, and the next Tab leaves the group.
// Qt keeps as the group's Tab stop the option that had the focus last (every option before one had
// it), so Tab came to the first option, chosen or not, and Space there changed the choice. Here,
// before Tab moves the focus, and before a window opening gives its first Tab stop the focus, the
// chosen option is made the only Tab stop of its group; a group with no option chosen, or whose
// chosen one cannot take the focus, keeps every option a Tab stop.
class OptionTabStops {
public:
    // Sets the Tab stops of every group of options in `window`.
    static void Keep(QWidget* window);
};

} // namespace forms

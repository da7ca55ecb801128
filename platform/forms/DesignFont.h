#pragma once

namespace forms {

// Makes the windows' default font one with the metrics they were designed for (8.25 point
// "MS Sans Serif"): 8.25 point Arial, on Linux the metric-compatible Liberation Sans. The desktop's
// wider default font would cut the captions of controls placed and sized in twips.
void UseDesignFont();

} // namespace forms

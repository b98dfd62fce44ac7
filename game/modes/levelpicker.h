#pragma once
// The shared rule of the in-ride menu's two level pickers (lava and drift levels): the level
// shown, its limit from the saved progress, the two arrows and the start button. The picker's
// object has its "previous" arrow as child 0 and its "next" arrow as child 1; an arrow shows
// only where it can move the level.
#include <string>

#include "engine/core/component.h"

namespace kaasu {

class levelpicker : public eng::Component {
public:
    int selectedlevel = 1;   // the level shown
    int maxlevel = 1;        // the highest selectable level, from the saved progress

    void start() override;

    void click();        // the start button: rides the shown level
    void minuslevel();   // the "previous" arrow
    void pluslevel();    // the "next" arrow

    // What one picker's levels are.
    struct Levels {
        const char* limitKey;     // preference holding `maxlevel`
        const char* textObject;   // the object that shows "Level L /last"
        int firstMap;             // `maa` of level L is firstMap + L
        int ownMapsFrom;          // a ride on `maa` from .. to starts the picker at its own level
        int ownMapsTo;
        int lastLevel;            // the highest level there is
    };
protected:
    explicit levelpicker(const Levels& levels) : levels_(levels) {}

private:
    void writeText();
    void showArrows(bool previous, bool next);

    Levels levels_;
};

// Registers a picker type T (derived from levelpicker) under `name`.
template <class T>
void registerPickerType(std::string name);

}  // namespace kaasu

#include "engine/core/registry.h"

namespace kaasu {

template <class T>
void registerPickerType(std::string name) {
    eng::Registry::instance()
        .component<T>(std::move(name))
        .field("selectedlevel", &T::selectedlevel)
        .field("maxlevel", &T::maxlevel)
        .operation("click", &T::click)
        .operation("minuslevel", &T::minuslevel)
        .operation("pluslevel", &T::pluslevel);
}

}  // namespace kaasu

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Dom.h"

namespace quorvane {

// A menu bar of one drop-down menu over elements already on the page: the bar (role
// menubar), its title (a menuitem with a popup), the popup (role menu) and its items. It follows
// the WAI-ARIA menubar pattern: the title is the bar's one Tab stop; Enter, Space or Down opens
// the menu on its first item, Up on its last; Up and Down move round the items, Home and End go
// to the ends; Enter or Space chooses an item; Escape closes the menu back onto the title, Tab
// closes it and moves on. A click opens or closes it, and F10 puts the focus on the title, as on
// the desktop. A press elsewhere closes it and does nothing else: neither that press nor its
// click reaches what lies under it.
class MenuBar {
public:
    struct Item {
        std::string id;
        std::function<void()> chosen;
    };
    MenuBar(std::string bar, std::string title, std::string popup, std::vector<Item> items);

    bool open() const { return open_; }

private:
    void Open(int focusItem);
    void Close(bool focusTitle);
    void Choose(std::size_t index);
    void FocusItem(int index);
    int FocusedItem() const;

    std::string bar_, title_, popup_;
    std::vector<Item> items_;
    bool open_ = false;
    // Where the pointer last moved over an item.
    double pointerX_ = -1, pointerY_ = -1;
    // The press that closed the menu: its click is the menu's too.
    bool dismissing_ = false;
    // What had the focus before the keyboard went into the menu, for after a choice.
    std::string focusBefore_;
    dom::Listeners listeners_;
};

}  // namespace quorvane

#include "MenuBar.h"

#include <utility>

namespace quorvane {

MenuBar::MenuBar(std::string bar, std::string title, std::string popup, std::vector<Item> items)
    : bar_(std::move(bar)),
      title_(std::move(title)),
      popup_(std::move(popup)),
      items_(std::move(items)) {
    dom::SetAttribute(title_, "tabindex", "0");
    for (const Item& item : items_) dom::SetAttribute(item.id, "tabindex", "-1");
    Close(false);

    listeners_.Listen(title_, "click", [this] {
        if (open_)
            Close(false);
        else
            Open(-1);
    });
    listeners_.Listen(title_, "keydown", [this] {
        if (dom::EventModified()) return;
        const std::string key = dom::EventKey();
        if (key == "Enter" || key == " " || key == "ArrowDown") {
            Open(0);
        } else if (key == "ArrowUp") {
            Open(static_cast<int>(items_.size()) - 1);
        } else if (key == "Escape" && open_) {
            Close(true);
        } else {
            return;
        }
        dom::PreventDefault();
    });
    listeners_.Listen(popup_, "keydown", [this] {
        if (dom::EventModified()) return;
        const std::string key = dom::EventKey();
        const int count = static_cast<int>(items_.size());
        const int at = FocusedItem();
        if (key == "ArrowDown") {
            FocusItem((at + 1) % count);
        } else if (key == "ArrowUp") {
            FocusItem(at <= 0 ? count - 1 : at - 1);
        } else if (key == "Home") {
            FocusItem(0);
        } else if (key == "End") {
            FocusItem(count - 1);
        } else if ((key == "Enter" || key == " ") && at >= 0) {
            if (!dom::EventRepeat()) Choose(static_cast<std::size_t>(at));
        } else if (key == "Escape") {
            Close(true);
        } else if (key == "Tab") {
            Close(false);
            return;  // the focus moves on as Tab moves it
        } else {
            return;
        }
        dom::PreventDefault();
    });
    for (std::size_t i = 0; i < items_.size(); ++i) {
        listeners_.Listen(items_[i].id, "click", [this, i] { Choose(i); });
        // Only a pointer that moves picks an item: a menu opened by the keyboard under a
        // resting pointer keeps the item the keyboard chose.
        listeners_.Listen(items_[i].id, "pointermove", [this, i] {
            const double x = dom::EventX(), y = dom::EventY();
            const bool moved = x != pointerX_ || y != pointerY_;
            pointerX_ = x;
            pointerY_ = y;
            if (open_ && moved && FocusedItem() != static_cast<int>(i))
                FocusItem(static_cast<int>(i));
        });
    }
    // A press anywhere else closes the menu, ahead of everything under it, which hears
    // nothing of the press: no reveal, no focus, no drag.
    listeners_.ListenFirst("pointerdown", [this] {
        dismissing_ = open_ && !dom::Contains(bar_, dom::EventTarget());
        if (!dismissing_) return;
        Close(false);
        dom::StopEvent();
        dom::PreventDefault();
    });
    for (const char* type : {"mousedown", "pointerup", "mouseup", "click"}) {
        listeners_.ListenFirst(type, [this, type] {
            if (!dismissing_) return;
            dom::StopEvent();
            dom::PreventDefault();
            if (std::string(type) == "click") dismissing_ = false;
        });
    }
    // A press that no click followed leaves nothing to swallow for the keys.
    listeners_.ListenFirst("keydown", [this] { dismissing_ = false; });
    // The press on the title moves the focus onto it: what had it is where a choice goes back.
    listeners_.Listen(title_, "pointerdown", [this] {
        const std::string focused = dom::FocusedId();
        if (!open_ && focused != title_) focusBefore_ = focused;
    });
    listeners_.Listen("", "keydown", [this] {
        if (dom::EventKey() != "F10" || dom::EventModified() || dom::EventShift()) return;
        dom::PreventDefault();
        if (open_) Close(false);
        if (dom::FocusedId() != title_) {
            focusBefore_ = dom::FocusedId();
            dom::Focus(title_);
        }
    });
    listeners_.Listen(title_, "blur", [this] {
        // F10 left the title; nothing to come back to once the focus goes elsewhere.
        if (!open_) focusBefore_.clear();
    });
}

void MenuBar::Open(int focusItem) {
    if (!open_) {
        const std::string focused = dom::FocusedId();
        if (focused != title_ || focusBefore_.empty()) focusBefore_ = focused;
    }
    open_ = true;
    dom::Unhide(popup_);
    dom::SetAttribute(title_, "aria-expanded", "true");
    if (focusItem >= 0) FocusItem(focusItem);
}

void MenuBar::Close(bool focusTitle) {
    open_ = false;
    // Hidden a moment after the focus has left it, so that a screen reader hears where the
    // focus went (the board, after a choice).
    dom::HideSoon(popup_);
    dom::SetAttribute(title_, "aria-expanded", "false");
    if (focusTitle) dom::Focus(title_);
}

void MenuBar::Choose(std::size_t index) {
    // Back where the focus was before the menu, as a desktop menu leaves it.
    const std::string back = focusBefore_;
    // Read before Close, since hiding the popup can take the focus away from an item in it.
    const bool hadFocus = dom::Contains(bar_, dom::FocusedId());
    Close(false);
    focusBefore_.clear();
    if (hadFocus) {
        if (!back.empty() && back != title_ && dom::Exists(back))
            dom::Focus(back);
        else
            dom::Focus(title_);
    }
    // Comes last, so that focus moved by the action is not undone by the return above.
    items_[index].chosen();
}

void MenuBar::FocusItem(int index) { dom::Focus(items_[static_cast<std::size_t>(index)].id); }

int MenuBar::FocusedItem() const {
    const std::string focused = dom::FocusedId();
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].id == focused) return static_cast<int>(i);
    return -1;
}

}  // namespace quorvane

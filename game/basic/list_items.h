#pragma once
// Repeated item widgets inside windows (a speech bubble, a colour button): plain objects bound to
// a scene object, and the list filling that windows and items share.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace lumo {

// The items a window or widget made from a template. Copying a component (cloning its object)
// starts with no items: the items belong to the original's objects.
template <class T>
class ItemList : public std::vector<std::unique_ptr<T>> {
  public:
    ItemList() = default;
    ItemList(const ItemList&) : std::vector<std::unique_ptr<T>>() {}
    ItemList& operator=(const ItemList&) {
        this->clear();
        return *this;
    }
    ItemList(ItemList&&) noexcept = default;
    ItemList& operator=(ItemList&&) noexcept = default;
};

class UIItemWidget {
  public:
    virtual ~UIItemWidget() = default;
    engine::Ref<engine::Object> itemObject;
    engine::Object* transform = nullptr;  // the item's own object: its transform

    // Binds the item to its object, then its widgets, then runs its init hook.
    void Create(engine::Object* object) {
        itemObject = object;
        transform = object;
        CodeGenBindMembers();
        OnInit();
    }
    // The item's object still exists and is active in the hierarchy.
    bool IsActive() const { return itemObject && itemObject->ActiveInHierarchy(); }

    template <class ListItem>
    void SetListItem(ItemList<ListItem>& list, engine::Object* itemTemplate, engine::Object* root,
                     int count, const std::function<void(ListItem&)>& onItemCreate = {});

  protected:
    virtual void CodeGenBindMembers() {}
    virtual void OnInit() {}
};

template <class T>
class UIItemWidgetOf : public UIItemWidget {
  public:
    static std::unique_ptr<T> CreateWidget(engine::Object* object) {
        auto widget = std::make_unique<T>();
        widget->Create(object);
        return widget;
    }
    // Click listeners on the button of the item's own object; the id removes it again.
    int AddClickEvent(std::function<void()> action) {
        engine::Button* button = itemObject ? itemObject->GetComponent<engine::Button>() : nullptr;
        if (!button) return 0;
        int id = ++lastClickId_;
        clickActions_.emplace_back(id, std::move(action));
        if (!listening_) {
            listening_ = true;
            button->AddListener([this] { RunClickActions(); });
        }
        return id;
    }
    void RemoveClickEvent(int id) {
        std::erase_if(clickActions_, [id](const auto& a) { return a.first == id; });
    }

  private:
    void RunClickActions() {
        auto actions = clickActions_;  // an action may remove itself
        for (auto& [id, action] : actions) action();
    }
    std::vector<std::pair<int, std::function<void()>>> clickActions_;
    int lastClickId_ = 0;
    bool listening_ = false;
};

template <class ListItem>
int ListItemIndex(const ItemList<ListItem>& list, const ListItem* item) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == item) return static_cast<int>(i);
    return -1;
}

// Makes exactly `count` items of `list` visible, creating the missing ones from the template
// below `root`. Surplus items are hidden, never destroyed, and come back on later fills.
template <class ListItem>
void FillListItems(ItemList<ListItem>& list, engine::Object* itemTemplate, engine::Object* root,
                   int count, const std::function<void(ListItem&)>& onItemCreate) {
    if (!itemTemplate) return;
    itemTemplate->SetActive(false);
    count = std::max(count, 0);
    const int have = static_cast<int>(list.size());
    auto objectOf = [](ListItem& item) { return item.itemObject.Get(); };
    if (count == have) {
        if (count == 0) return;
        engine::Object* last = objectOf(*list.back());
        if (last && last->ActiveInHierarchy()) return;
        for (auto& item : list)
            if (engine::Object* o = objectOf(*item)) o->SetActive(true);
        return;
    }
    if (count < have) {
        for (int i = 0; i < have; ++i)
            if (engine::Object* o = objectOf(*list[i])) o->SetActive(i < count);
        return;
    }
    for (auto& item : list)
        if (engine::Object* o = objectOf(*item)) o->SetActive(true);
    engine::Scene& scene = itemTemplate->GetScene();
    for (int i = have; i < count; ++i) {
        engine::Object* copy = scene.Instantiate(*itemTemplate, root);
        auto item = std::make_unique<ListItem>();
        item->Create(copy);
        ListItem& ref = *item;
        list.push_back(std::move(item));
        copy->SetParent(root);
        copy->SetActive(true);
        if (onItemCreate) onItemCreate(ref);
    }
}

template <class ListItem>
void UIItemWidget::SetListItem(ItemList<ListItem>& list, engine::Object* itemTemplate,
                               engine::Object* root, int count,
                               const std::function<void(ListItem&)>& onItemCreate) {
    FillListItems(list, itemTemplate, root, count, onItemCreate);
}

// A page bound to a toggle: the toggle's state shows and hides it. The framework offers it; the
// game has no page of its own yet.
template <class T>
class UIPageWidget : public UIItemWidgetOf<T> {
  public:
    engine::Ref<engine::Toggle> bindedToggle;

    void BindToToggle(engine::Toggle* toggle) {
        bindedToggle = toggle;
        if (!toggle) return;
        toggle->SetOnValueChanged([this](bool on) { OnToggleValueChanged(on); });
        if (toggle->IsOn())
            OnPageShown();
        else
            OnPageHidden();
    }
    void TrySwitchTo() {
        if (bindedToggle) bindedToggle->SetIsOn(true);
    }
    virtual void OnPageShown() {
        if (this->itemObject) this->itemObject->SetActive(true);
        if (bindedToggle) bindedToggle->SetIsOnWithoutNotify(true);
    }
    virtual void OnPageHidden() {
        if (this->itemObject) this->itemObject->SetActive(false);
        if (bindedToggle) bindedToggle->SetIsOnWithoutNotify(false);
    }

  private:
    void OnToggleValueChanged(bool on) {
        if (on)
            OnPageShown();
        else
            OnPageHidden();
    }
};

}  // namespace lumo

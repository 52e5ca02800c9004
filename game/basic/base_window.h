#pragma once
// Every screen of the game is a window: a scene object with its own canvas and a component
// derived from BaseWindowGeneric<T>. A window binds its widgets once, then is only shown and
// closed; lists of repeated items are filled from a template and reused.

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/basic/list_items.h"
#include "game/basic/scene_instance.h"

namespace lumo {

class BaseWindow;
// Its labels follow the player's text scale (game/basic/text_scale.h).
void FollowTextScale(BaseWindow& window);

class BaseWindow : public engine::Component {
  public:
    bool hasInit = false;
    // The text scale its labels were last set to.
    float appliedTextScale = 1;

    // Binds the widgets and runs the init hook, once.
    void Init() {
        if (hasInit) return;
        hasInit = true;
        CodeGenBindMembers();
        OnInit();
    }
    virtual void CodeGenBindMembers() {}
    virtual void OnInit() {}
    // After its labels took a new text scale: a window that lays texts out itself does it again.
    virtual void OnTextScale(float /*scale*/) {}
    // A window that grows its texts some other way keeps its labels at the scene's sizes.
    virtual bool ScalesItsOwnTexts() const { return false; }

  protected:
    // The engine's wake: the same as Init (the director usually got there first).
    void Awake() override { Init(); }
};

template <class T>
class BaseWindowGeneric : public BaseWindow {
  public:
    engine::Ref<engine::Canvas> canvas;

    // The window of this class, found again in the scene (inactive ones included) when the
    // stored one is gone. Never initialises it.
    static T* I() { return SceneInstance<T>::Get(); }

    bool IsShown() const { return GetObject().ActiveSelf() && canvas && canvas->Enabled(); }

    // Adds "shown". A window that adds more to the dump calls this first.
    void Dump(nlohmann::json& entry) const override { entry["shown"] = IsShown(); }

    virtual void Show() {
        if (GetObject().ActiveSelf()) return;
        GetObject().SetActive(true);
        FollowTextScale(*this);
        OnShow();
    }
    virtual void Close() {
        if (!GetObject().ActiveSelf()) return;
        GetObject().SetActive(false);
        OnClose();
    }

    void OnInit() override {
        SceneInstance<T>::Register(static_cast<T*>(this));
        canvas = GetObject().template GetComponent<engine::Canvas>();
    }

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }

    template <class ListItem>
    void SetListItem(ItemList<ListItem>& list, engine::Object* itemTemplate, engine::Object* root,
                     int count, const std::function<void(ListItem&)>& onItemCreate = {}) {
        FillListItems(list, itemTemplate, root, count, onItemCreate);
    }
    template <class ListItem>
    static int GetListItemIndex(const ItemList<ListItem>& list, const ListItem* item) {
        return ListItemIndex(list, item);
    }

  protected:
    virtual void OnShow() {}
    virtual void OnClose() {}
    void Awake() final { BaseWindow::Awake(); }
};

}  // namespace lumo

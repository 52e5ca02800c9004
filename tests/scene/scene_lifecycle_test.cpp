// Lifecycle order, activity, deferred destruction and references of the object tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/test_engine.h"

namespace {

using engine::Object;
using engine::Ref;

// Records every hook it sees into a shared journal, so the order across objects is visible.
class Probe : public engine::ComponentOf<Probe> {
  public:
    // The journal is borrowed, not owned, and OnDestroy still writes through it, so the vector
    // must outlive every probe that points at it.
    Probe(std::vector<std::string>* j, std::string t) : journal(j), tag(std::move(t)) {}
    std::vector<std::string>* journal;
    std::string tag;
    // An entry is the tag, a dot and the hook, so tag "a" in OnEnable gives "a.enable". Tests
    // compare these strings exactly, and one of them cuts at the first dot, so a tag should hold
    // no dot itself.
    void Note(const char* hook) { journal->push_back(tag + "." + hook); }
    void Awake() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

struct SceneTest : ::testing::Test {
    std::vector<std::string> journal;  // before the engine: teardown hooks still write to it
    lumo::test::TestEngine t;
    // All probes of a test share the fixture's one journal, which is what makes the order between
    // objects comparable.
    Probe* AddProbe(Object* o, std::string tag) {
        return o->AddComponent<Probe>(&journal, std::move(tag));
    }
};

TEST_F(SceneTest, HooksRunInOrderAndStartComesBeforeTheFirstUpdate) {
    Object* a = t.scene().CreateObject("a");
    Object* b = t.scene().CreateObject("b");
    // Switched off before its probe is added, so the probe is created without ever having been
    // enabled.
    b->SetActive(false);
    AddProbe(a, "a");
    AddProbe(b, "b");
    // Created even while inactive; enabled only when active.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "b.create"}));
    journal.clear();
    // Start waits for the first frame rather than running when the component is added; b, being
    // inactive, adds nothing to this frame.
    t.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.update"}));
    journal.clear();
    b->SetActive(true);
    t.Step();
    // b.start comes before a.update although a stands first in the tree: starts that are due run
    // before the frame's updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"b.enable", "b.start", "a.update", "b.update"}));
}

// The frame's update list is kept between frames: every kind of change must still show in the
// next frame's updates, in tree order, and a component with no update of its own drops out.
TEST_F(SceneTest, UpdatesFollowEveryChangeToTheTreeFromTheNextFrame) {
    struct Still : engine::ComponentOf<Still> {};  // starts, then has nothing to update
    Object* a = t.scene().CreateObject("a");
    Object* b = t.scene().CreateObject("b");
    Object* c = t.scene().CreateObject("c", b);
    AddProbe(a, "a");
    Probe* probeB = AddProbe(b, "b");
    AddProbe(c, "c");
    a->AddComponent<Still>();
    // Each call steps exactly one frame, so a change made just before it must show in that same
    // frame. Enable, start and disable entries are filtered out, leaving the tags in update order.
    auto updatesOf = [&] {
        journal.clear();
        t.Step();
        std::vector<std::string> updates;
        for (const std::string& entry : journal)
            if (entry.ends_with(".update")) updates.push_back(entry.substr(0, entry.find('.')));
        return updates;
    };
    using Order = std::vector<std::string>;
    EXPECT_EQ(updatesOf(), (Order{"a", "b", "c"}));
    EXPECT_EQ(updatesOf(), (Order{"a", "b", "c"})) << "unchanged: the kept list";
    probeB->SetEnabled(false);
    EXPECT_EQ(updatesOf(), (Order{"a", "c"})) << "a component switched off";
    probeB->SetEnabled(true);
    // c is b's child and moves along with it; a parent updates before its children, and a whole
    // subtree before the next root.
    b->SetSiblingIndex(0);
    EXPECT_EQ(updatesOf(), (Order{"b", "c", "a"})) << "switched on again, and moved first";
    // With no parent, c becomes a root placed after the existing ones, so a now comes between b
    // and c.
    c->SetParent(nullptr);
    EXPECT_EQ(updatesOf(), (Order{"b", "a", "c"})) << "moved to another parent";
    // c no longer lies under b, so switching b off leaves c updating.
    b->SetActive(false);
    AddProbe(t.scene().CreateObject("d", a), "d");
    EXPECT_EQ(updatesOf(), (Order{"a", "d", "c"})) << "an object switched off, one added";
    t.scene().Destroy(a);
    // Destruction waits for the end of a frame. Without this extra step the next list would still
    // hold a and d.
    t.Step();
    EXPECT_EQ(updatesOf(), (Order{"c"})) << "destroyed with its children";
}

TEST_F(SceneTest, BuildingDefersCreationHooksUntilTheSceneIsComplete) {
    t.scene().BeginBuild();
    Object* a = t.scene().CreateObject("a");
    AddProbe(a, "a");
    AddProbe(t.scene().CreateObject("b", a), "b");
    EXPECT_TRUE(journal.empty());
    t.scene().EndBuild();
    // Hooks go object by object, parent first: a is both created and enabled before b is created.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
}

TEST_F(SceneTest, DeactivatingAParentDisablesTheSubtreeAndStopsItsUpdates) {
    Object* parent = t.scene().CreateObject("parent");
    Object* child = t.scene().CreateObject("child", parent);
    AddProbe(child, "child");
    t.Step();
    journal.clear();
    parent->SetActive(false);
    // The child's own flag stays on; only its effective activity, which also depends on the
    // parent, is lost.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    t.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"child.disable"}));
    journal.clear();
    // Switching a child on under an inactive parent changes nothing visible.
    child->SetActive(false);
    child->SetActive(true);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameChildrenFirstInRequestOrder) {
    Object* first = t.scene().CreateObject("first");
    Object* inner = t.scene().CreateObject("inner", first);
    Object* second = t.scene().CreateObject("second");
    AddProbe(first, "first");
    AddProbe(inner, "inner");
    AddProbe(second, "second");
    // The references are taken while the objects live, because the raw pointers must not be used
    // once the frame has destroyed them.
    Ref<Object> firstRef = first, innerRef = inner, secondRef = second;
    t.Step();
    journal.clear();
    // Requested in the reverse of tree order, so the journal can tell request order from tree
    // order: second is torn down before first and inner.
    t.scene().Destroy(second);
    t.scene().Destroy(first);
    t.scene().Destroy(first);  // twice is harmless
    EXPECT_TRUE(firstRef && secondRef) << "still there until the frame ends";
    t.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first.update", "inner.update",
                                        "second.update",  // this frame still runs
                                        "second.disable", "second.destroy", "inner.disable",
                                        "inner.destroy", "first.disable", "first.destroy"}));
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(innerRef);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(t.scene().Find("first"), nullptr);
}

TEST_F(SceneTest, DestroyAfterADelayFollowsGameTime) {
    Ref<Object> doomed = t.scene().CreateObject("doomed");
    t.scene().Destroy(doomed.Get(), 0.5);
    // At 60 frames per second 29 frames are about 0.483 s, short of the delay; the 30th reaches
    // 0.5 s.
    t.Step(29);
    EXPECT_TRUE(doomed);
    t.Step();
    EXPECT_FALSE(doomed) << "gone in the frame that reaches 0.5 s";
    Ref<Object> held = t.scene().CreateObject("held");
    t.scene().Destroy(held.Get(), 0.1);
    t.engine->GetTime().timeScale = 0;
    // The 0.1 s delay would pass in about 6 frames if the clock ran, so 60 frames leave no doubt
    // that it is held.
    t.Step(60);
    EXPECT_TRUE(held) << "a stopped game clock holds it";
}

TEST_F(SceneTest, RefToAComponentReadsAbsentAfterItsObjectIsDestroyedEvenIfTheSlotIsReused) {
    Object* o = t.scene().CreateObject("o");
    Ref<Probe> probe = AddProbe(o, "o");
    t.scene().Destroy(o);
    t.Step();
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.Get(), nullptr);
    // New entities reuse freed slots; the old reference must not see them.
    for (int i = 0; i < 4; ++i) AddProbe(t.scene().CreateObject("n"), "n");
    EXPECT_FALSE(probe);
}

TEST_F(SceneTest, FindByPathAndFindObjectsOfTypeIncludingInactive) {
    Object* ui = t.scene().CreateObject("MenuUI");
    Object* root = t.scene().CreateObject("root", ui);
    Object* button = t.scene().CreateObject("m_btnStart", root);
    AddProbe(button, "b");
    Object* hidden = t.scene().CreateObject("hidden");
    hidden->SetActive(false);
    AddProbe(hidden, "h");
    EXPECT_EQ(t.scene().Find("MenuUI/root/m_btnStart"), button);
    // A path searched from an object starts at its children and leaves out the object's own name,
    // while the scene's starts at a root.
    EXPECT_EQ(ui->Find("root/m_btnStart"), button);
    EXPECT_EQ(t.scene().Find("MenuUI/nope"), nullptr);
    EXPECT_EQ(button->Path(), "MenuUI/root/m_btnStart");
    // By default only the probe on the active button counts; passing true adds the one on the
    // hidden object.
    EXPECT_EQ(t.scene().FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(t.scene().FindObjectsOfType<Probe>(true).size(), 2u);
}

TEST_F(SceneTest, WorldTransformComposesPositionRotationAndScale) {
    Object* parent = t.scene().CreateObject("p");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    Object* child = t.scene().CreateObject("c", parent);
    child->SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then position: (1, 0) becomes (2, 0), turned by 90
    // degrees (0, 2), and moved by the parent (10, 2).
    engine::Vec3 w = child->Position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_FLOAT_EQ(child->Rotation(), 90);
    EXPECT_FLOAT_EQ(child->LossyScale().x, 2);
    // A world position is set through the parent's inverse: (7, -3) less (10, 0) is (-3, -3),
    // turned back (-3, 3), and halved gives a local (-1.5, 1.5).
    child->SetPosition({7, -3, 0});
    EXPECT_NEAR(child->Position().x, 7, 1e-5);
    EXPECT_NEAR(child->Position().y, -3, 1e-5);
    // Passing true keeps the world position; keeping the local values instead would leave the
    // object at (-1.5, 1.5).
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->Position().x, 7, 1e-4);
    EXPECT_NEAR(child->Position().y, -3, 1e-4);
    EXPECT_EQ(child->Path(), "c");
}

// A component whose references must follow it into clones.
class Linker : public engine::ComponentOf<Linker> {
  public:
    Ref<Object> target;
    Ref<Linker> peer;
    Ref<Object> outside;
    // Every reference is handed over, inner or not: the remap repoints those whose target was
    // cloned and leaves the others as they are. A new Ref member needs its own line here.
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(target);
        remap(peer);
        remap(outside);
    }
};

TEST_F(SceneTest, CloningATemplateCopiesTheSubtreeAndRepointsInnerReferences) {
    Object* outside = t.scene().CreateObject("outside");
    Object* tmpl = t.scene().CreateObject("cell");
    // Being inactive from the start, the template never enables what is added below it, and its
    // clone starts out inactive too.
    tmpl->SetActive(false);
    tmpl->SetLocalScale({3, 3, 1});
    Object* icon = t.scene().CreateObject("icon", tmpl);
    auto* link = tmpl->AddComponent<Linker>();
    auto* iconLink = icon->AddComponent<Linker>();
    link->target = icon;
    link->peer = iconLink;
    link->outside = outside;
    Probe* probe = AddProbe(icon, "tmpl");
    (void)probe;
    // Drops the template probe's own creation entry, so what follows in the journal comes from the
    // clone alone.
    journal.clear();

    Object* parent = t.scene().CreateObject("board");
    Object* copy = t.scene().Instantiate(*tmpl, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf()) << "a clone keeps the template's own flag";
    EXPECT_EQ(copy->LocalScale().x, 3);
    EXPECT_EQ(copy->Parent(), parent);
    Object* copyIcon = copy->Find("icon");
    ASSERT_NE(copyIcon, nullptr);
    EXPECT_NE(copyIcon, icon);
    auto* copyLink = copy->GetComponent<Linker>();
    EXPECT_EQ(copyLink->target.Get(), copyIcon);
    EXPECT_EQ(copyLink->peer.Get(), copyIcon->GetComponent<Linker>());
    EXPECT_EQ(copyLink->outside.Get(), outside) << "references out of the subtree stay";
    // The cloned probe carries the same tag and journal. It is created but not enabled, since the
    // copy is inactive even under an active parent.
    EXPECT_EQ(journal, (std::vector<std::string>{"tmpl.create"}));
    copy->SetActive(true);
    // Enabling happens inside SetActive, with no frame stepped in between.
    EXPECT_EQ(journal, (std::vector<std::string>{"tmpl.create", "tmpl.enable"}));
    EXPECT_EQ(link->target.Get(), icon) << "the template itself is untouched";
}

}  // namespace

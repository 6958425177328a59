/*
 * Checks how an object's placement in the world follows from its own local values and those of its
 * parent, and what changing the parent does to it. The scene owns the objects, so the raw pointers
 * live as long as the local scene.
 */
#include <gtest/gtest.h>

#include "engine/scene.h"

namespace {

using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, WorldPlacementThroughParents) {
  engine::Scene scene("s");
  auto* parent = scene.CreateObject("parent");
  parent->transform().localPosition = {1, 2, 0};
  parent->transform().localScale = {2, 2, 1};
  parent->transform().localRotation = 90;
  auto* child = parent->CreateChild("child");
  child->transform().localPosition = {1, 0, 0};
  // Scale comes first, then rotation, then the offset: (1,0) doubles to (2,0), turns by 90 degrees
  // to (0,2), and adding (1,2) gives (1,4).
  ExpectNear(child->transform().position(), {1, 4, 0});
  EXPECT_NEAR(child->transform().rotation(), 90, 1e-4);
  ExpectNear(child->transform().InverseTransformPoint({1, 4, 0}), {0, 0, 0});
}

TEST(Transform, ReparentKeepsOrResetsWorldPlacement) {
  engine::Scene scene("s");
  auto* a = scene.CreateObject("a");
  a->transform().localPosition = {5, 0, 0};
  a->transform().localScale = {2, 2, 1};
  auto* b = scene.CreateObject("b");
  b->transform().localPosition = {1, 1, 0};

  b->transform().SetParent(&a->transform(), true);
  ExpectNear(b->transform().position(), {1, 1, 0});
  // Keeping the world place rewrites the local one: (1 - 5) / 2 = -2 and (1 - 0) / 2 = 0.5.
  ExpectNear(b->transform().localPosition, {-2, 0.5f, 0});
  EXPECT_EQ(a->childCount(), 1);
  EXPECT_EQ(scene.rootCount(), 1);

  auto* c = scene.CreateObject("c");
  c->transform().localPosition = {1, 1, 0};
  c->transform().SetParent(&a->transform(), false);
  ExpectNear(c->transform().localPosition, {1, 1, 0});
  // Here the local place is kept and the world place moves: 5 + 1 * 2 = 7 and 0 + 1 * 2 = 2.
  ExpectNear(c->transform().position(), {7, 2, 0});
  EXPECT_EQ(a->child(1), c) << "children keep their order";
  c->transform().SetAsFirstSibling();
  EXPECT_EQ(a->child(0), c);
  EXPECT_EQ(a->FindChild("b"), b);
}

TEST(Transform, ReparentUnderOwnDescendantIsRefused) {
  engine::Scene scene("s");
  auto* a = scene.CreateObject("a");
  auto* b = a->CreateChild("b");
  a->transform().SetParent(&b->transform());
  // Both links are checked, since a half-done move would leave a cycle.
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

}  // namespace

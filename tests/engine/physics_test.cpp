/*
 * Checks which colliders answer a point query, in what order, and how their shapes follow
 * position, rotation and scale. The query tests build a scene from a table of areas and compare
 * the names of the hits with an expected list. The transform tests ask single colliders about
 * points just inside and just outside their world shape.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/physics.h"
#include "engine/runtime.h"
#include "support/case_name.h"

namespace {

using engine::Vector2;

// One collider to create. The defaults describe an enabled box on an active object, so a case
// spells out only what differs.
struct Area {
  const char* name;
  float z;
  bool circle = false;
  bool enabled = true;
  bool active = true;
};

struct QueryCase {
  const char* what;
  std::vector<Area> areas;  // made in this order, all around the origin
  std::vector<std::string> hits;  // nearest first
};

// Found by the test framework through the namespace of its argument; a failing case then prints
// its name instead of raw bytes.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.what; }

class PointQueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(PointQueryTest, NearestTheCameraFirst) {
  engine::Runtime runtime;
  engine::Scene& scene = runtime.CreateScene("Game");
  for (const Area& a : GetParam().areas) {
    engine::Object* o = scene.CreateObject(a.name);
    o->transform().localPosition = {0, 0, a.z};
    // The two branches have different pointer types, so one is cast to the common base to give the
    // conditional a single type.
    engine::Collider* c = a.circle ? static_cast<engine::Collider*>(o->AddComponent<engine::CircleCollider>())
                                   : o->AddComponent<engine::BoxCollider>();
    // Switched off only after the collider exists, so the disabled and inactive cases also show
    // that a collider leaves the query once it is turned off.
    c->SetEnabled(a.enabled);
    o->SetActive(a.active);
  }
  std::vector<std::string> hits;
  for (engine::Collider* c : engine::Physics::OverlapPointAll({0.1f, 0.1f})) hits.push_back(c->object().name);
  EXPECT_EQ(hits, GetParam().hits);
  engine::Collider* nearest = engine::Physics::OverlapPoint({0.1f, 0.1f});
  // The single query must agree with the head of the full list, and return null when that list is
  // empty.
  EXPECT_EQ(nearest ? nearest->object().name : "", hits.empty() ? "" : hits.front());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointQueryTest,
    ::testing::Values(QueryCase{"smaller_z_is_nearer", {{"far", 5}, {"near", -2, true}, {"middle", 0}}, {"near", "middle", "far"}},
                      QueryCase{"equal_z_last_made_first", {{"first", 0}, {"second", 0}}, {"second", "first"}},
                      QueryCase{"disabled_and_inactive_do_not_answer",
                                {{"off", -9, false, false}, {"hidden", -8, false, true, false}, {"on", 3}},
                                {"on"}},
                      QueryCase{"nothing_there", {{"off", 0, false, false}}, {}}),
    testing_support::CaseName<QueryCase>);

TEST(Colliders, FollowTheirTransform) {
  engine::Runtime runtime;
  engine::Scene& scene = runtime.CreateScene("Game");
  engine::Object* parent = scene.CreateObject("parent");
  parent->transform().localPosition = {2, 0, 0};
  parent->transform().localScale = {2, 2, 1};
  engine::Object* boxObject = parent->CreateChild("box");
  boxObject->transform().localRotation = 45;
  auto* box = boxObject->AddComponent<engine::BoxCollider>();
  box->size = {1, 0.2f};  // world: 2 × 0.4 turned by 45 degrees, around (2, 0)
  auto* circle = scene.CreateObject("circle")->AddComponent<engine::CircleCollider>();
  circle->offset = {0, 3};
  circle->object().transform().localScale = {1, 3, 1};  // radius 1.5 around (0, 9)

  // The offset from the centre is (0.6, 0.6), which lies along the turned box: 0.85 of its half
  // length 1.
  EXPECT_TRUE(box->OverlapPoint({2.6f, 0.6f}));
  // Here the offset (0.6, 0) splits into 0.42 along and 0.42 across, and the half thickness is
  // only 0.2. An unturned box would have contained this point.
  EXPECT_FALSE(box->OverlapPoint({2.6f, 0}));
  // With the x scale of 1 the radius would be 0.5 and this would miss, so the larger scale sets
  // the radius. The next point is 1.6 from the centre and falls outside.
  EXPECT_TRUE(circle->OverlapPoint({1.4f, 9}));
  EXPECT_FALSE(circle->OverlapPoint({0, 7.4f}));

  // A band from (0, 0) to (4, 4) in the parent's space: world from (2, 0) to (10, 8).
  auto* band = parent->CreateChild("band")->AddComponent<engine::PolygonCollider>();
  // The parent doubles these points and shifts them by 2 in x. Halving and shifting back, (6, 4)
  // becomes (2, 2), on the middle line. (5, 7) becomes (1.5, 3.5), whose coordinates differ by 2
  // where the band allows 1. (11, 9) becomes (4.5, 4.5), past the end at (4, 4).
  band->points = {{0.5f, -0.5f}, {-0.5f, 0.5f}, {3.5f, 4.5f}, {4.5f, 3.5f}};
  EXPECT_TRUE(band->OverlapPoint({6, 4}));
  EXPECT_TRUE(band->OverlapPoint({9.5f, 7.5f}));
  EXPECT_FALSE(band->OverlapPoint({5, 7})) << "beside the band";
  EXPECT_FALSE(band->OverlapPoint({11, 9})) << "past its end";
}

}  // namespace

// The three pickups and the chest: collection by touch, the flight into the
// player, each effect on arrival, the pause that holds them, and the chest's
// reward screen.
#include "encounter_fixture.h"

namespace horde_test {
namespace {

// The first test walks the player into reach; the others call Collect themselves, so they do not
// depend on the touch distance.
class PickupTest : public EncounterTest {
 protected:
  // A crate's pickup of kind T, dropped where the crate stands.
  template <class T>
  T* CratePickup(Vector3 where) {
    MakeCrates(1, -1);
    Crate* c = PlaceCrate(where);
    c->Break();
    // Only the branch for T is compiled, which lets each return its own pointer type. A T that is
    // none of the three lands in the bomb branch and fails to compile there.
    if constexpr (std::is_same_v<T, CollectableMagnet>) {
      c->magnet()->Drop(false, false);
      return c->magnet();
    } else if constexpr (std::is_same_v<T, CollectableHealth>) {
      c->healthPickup()->Drop(false, false);
      return c->healthPickup();
    } else {
      c->bomb()->Drop(false);
      return c->bomb();
    }
  }
  // Steps until `c` has arrived (hidden), at most two seconds.
  void UntilArrived(Collectable* c) {
    // Arrival is read from the object being switched off. Running out of steps is not reported
    // here, so the caller has to check the effect.
    for (int i = 0; i < 120 && c->gameObject()->activeSelf(); ++i) Step();
  }
};

TEST_F(PickupTest, TouchingThePlayerCollectsAndTheFlightArrivesInAboutHalfASecond) {
  CollectableHealth* h = CratePickup<CollectableHealth>({8, 0, 0});
  EXPECT_TRUE(h->lying());
  EXPECT_EQ(h->tr->position(), Vector3(8, 0, 0)) << "where the crate stood";
  EXPECT_EQ(h->tr->parent(), gm->objects);
  StepSeconds(0.5f);
  EXPECT_TRUE(h->lying()) << "out of reach it waits";
  // One unit from the pickup at x = 8, where the default position was out of reach.
  player->tr->SetPosition({7, 0, 0});
  Step(2);
  ASSERT_TRUE(h->collected);
  Vector3 highest = h->tr->position();
  int frames = 0;
  while (h->gameObject()->activeSelf() && frames < 120) {
    Step();
    ++frames;
    // Only the height is compared, so highest.x is the x at the top of the arc, not the largest x
    // reached.
    if (h->tr->position().y > highest.y) highest = h->tr->position();
  }
  // 1 / 1.8 is about 0.556 s. The count starts after the two steps above, and the tolerance
  // absorbs any flight frames already spent in them.
  EXPECT_NEAR(frames * kFrame, 1.0f / 1.8f, 0.06f);
  EXPECT_GT(highest.y, 0.8f) << "it swings up on the way";
  EXPECT_GT(highest.x, 8.0f) << "and out, away from the player, first";
}

TEST_F(PickupTest, HealthHealsHalfTheBaseHealthCappedAtTheBase) {
  // The heal is 50: 90 would become 140 and is cut to 100, while 30 reaches 80 uncapped.
  for (const auto& [before, after] : {std::pair{90, 100}, std::pair{30, 80}}) {
    player->health = before;
    CollectableHealth* h = CratePickup<CollectableHealth>({2, 0, 0});
    h->Collect();
    UntilArrived(h);
    EXPECT_EQ(player->health, after) << "from " << before;
    for (GameObject* meat : h->meats) EXPECT_FALSE(meat->activeSelf());
  }
}

TEST_F(PickupTest, TheMagnetBringsInEveryLyingGem) {
  for (int i = 0; i < 25; ++i) {
    Experience* g = Experience::Reserve(*world, nullptr, 1.0f);
    g->Drop();
    g->tr->SetPosition({20.0f + static_cast<float>(i), 0, 20});
  }
  ASSERT_EQ(gm->activeXPList.size(), 25u);
  CollectableMagnet* m = CratePickup<CollectableMagnet>({2, 0, 0});
  m->Collect();
  UntilArrived(m);
  // For 25 gems that is 1 + 10 + 10 + 4, exactly four frames.
  Step(4);  // the collect-all routine: one gem, then ten a frame
  EXPECT_TRUE(gm->activeXPList.empty());
  // Level and experience are folded into one number, since xp alone could fall when a level-up
  // spends it: level 0 with 4 xp counts 4, level 1 with 0 xp counts 5.
  const float xp = player->xp + static_cast<float>(player->level) * 5.0f;
  StepSeconds(1.0f);
  EXPECT_GT(player->xp + static_cast<float>(player->level) * 5.0f, xp) << "and they arrive";
}

TEST_F(PickupTest, TheBombStrikesEverythingInItsBoxAndFlashes) {
  Boss* b = ArriveBoss();
  UntilFighting(b);
  player->tr->SetPosition({0, 0, 7});  // three units from the boss
  MakeCrates(2, -1);
  Crate* near = PlaceCrate({3, 0, 7});
  Crate* far = PlaceCrate({30, 0, 7});
  const int flashes = ui->bombFlash->playCount();
  // The bomb is taken from the far crate without breaking it, so that crate can still be checked
  // as unbroken. CratePickup would have broken it.
  CollectableBomb* bomb = far->bomb();
  bomb->Drop(false);
  bomb->tr->SetPosition({1, 0, 7});
  bomb->Collect();
  UntilArrived(bomb);
  EXPECT_EQ(b->health, 1000 - 500);
  EXPECT_TRUE(near->broken());
  EXPECT_FALSE(far->broken()) << "outside the box";
  EXPECT_EQ(ui->bombFlash->playCount(), flashes + 1);
}

TEST_F(PickupTest, APausedRunHoldsLyingAndFlyingPickups) {
  CollectableMagnet* m = CratePickup<CollectableMagnet>({3, 0, 0});
  StepSeconds(0.2f);
  const Quaternion turning = m->tr->rotation();
  StepSeconds(0.2f);
  EXPECT_NE(m->tr->rotation(), turning) << "a lying pickup spins";
  gm->pause = true;
  const Quaternion held = m->tr->rotation();
  StepSeconds(0.5f);
  EXPECT_EQ(m->tr->rotation(), held);
  // Collecting is accepted during the pause, but the flight does not advance. UntilArrived must
  // therefore wait until the pause is lifted, or it would use up its steps for nothing.
  m->Collect();
  const Vector3 at = m->tr->position();
  StepSeconds(1.0f);
  EXPECT_EQ(m->tr->position(), at) << "a collected one waits in the air";
  EXPECT_TRUE(m->gameObject()->activeSelf());
  gm->pause = false;
  UntilArrived(m);
  EXPECT_FALSE(m->gameObject()->activeSelf()) << "and goes on once the run does";
}

// The finish reached while the chest flies in: the level is won, and no
// reward screen opens over the win panel that follows.
TEST_F(PickupTest, AChestStillInFlightAtTheFinishOpensNothing) {
  spawner->finishAt = 900;
  Boss* b = ArriveBoss();
  UntilFighting(b);
  b->damageableComponent()->GetDamage(5000, false, HitSources::Source::Kunai);
  Chest* chest = b->chest();
  ASSERT_TRUE(chest->lying());
  chest->Collect();
  // No step runs between Collect and Win, so the whole flight is still ahead when the level is
  // won.
  gm->Win();
  StepSeconds(1.5f);
  EXPECT_FALSE(chestPanel->isOpen());
  EXPECT_FALSE(gm->pause);
}

TEST_F(PickupTest, TheChestPausesOpensItsGiftsAndATapResumes) {
  spawner->finishAt = 900;
  Boss* b = ArriveBoss();
  UntilFighting(b);
  b->damageableComponent()->GetDamage(5000, false, HitSources::Source::Kunai);
  Chest* chest = b->chest();
  ASSERT_TRUE(chest->lying());
  EXPECT_GE(chest->giftCount, 1);
  EXPECT_LE(chest->giftCount, 4);
  player->health = 40;
  chest->Collect();
  UntilArrived(chest);
  EXPECT_TRUE(gm->pause) << "the reward pauses the run";
  EXPECT_TRUE(chestPanel->isOpen());
  EXPECT_TRUE(chestPanel->panel->activeSelf());
  EXPECT_EQ(static_cast<int>(chestPanel->gifts().size()), chest->giftCount);
  // A bare roster offers nothing: every gift is the heal.
  for (const ChestPanel::Gift& g : chestPanel->gifts()) EXPECT_EQ(g.name, "Heal");
  // Each gift heals in turn up to 100. With a healPerc of 20, two gifts would give 80, and four
  // would be capped at 100 instead of reaching 120.
  EXPECT_EQ(player->health, std::min(100, 40 + chest->giftCount * roster->healPerc));
  for (int i = 0; i < ChestPanel::kMaxGifts; ++i)
    EXPECT_EQ(chestPanel->rows[i].go->activeSelf(), i < chest->giftCount) << "row " << i;
  chestPanel->Close();
  EXPECT_TRUE(chestPanel->isOpen()) << "a tap before the screen settles is ignored";
  // The settle time runs on while the run itself is paused; otherwise the screen could not be
  // closed.
  StepSeconds(ChestPanel::kSettleSeconds + 0.05f);
  chestPanel->Close();
  EXPECT_FALSE(chestPanel->isOpen());
  EXPECT_FALSE(chestPanel->panel->activeSelf());
  EXPECT_FALSE(gm->pause);
}

}  // namespace
}  // namespace horde_test

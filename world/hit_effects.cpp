/*
 * Plays shared effects through static calls that reach the current instance by scr. Pops and
 * glints come from fixed pools, each with a running counter whose remainder picks the next slot,
 * so no effect is created during play. BuildHitEffects fills the pools once, and both slam rings
 * are replayed together for each landing.
 */
#include "world/hit_effects.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "world/burst.h"
#include "world/death_burst.h"
#include "world/screen_shake.h"
#include "world/sound_manager.h"
#include "world/sparkle.h"

using namespace platform;

namespace swarmfall {

HitEffects::HitEffects() { scr = this; }

void HitEffects::OnDestroy() {
  // Cleared only by the current owner, so an older instance destroyed late does not detach a newer
  // one.
  if (scr == this) scr = nullptr;
}

void HitEffects::EnemyDown(Vector3 where, Color color) {
  HitEffects* fx = scr;
  if (!fx || fx->deathBursts.empty()) return;
  DeathBurst* burst = fx->deathBursts[static_cast<std::size_t>(fx->pops_) % fx->deathBursts.size()];
  // Successive pops turn by 0, 23, 46, 9, 32 degrees and so on, staying below the 60 degrees
  // between two shards.
  burst->Play(where, color, static_cast<float>((fx->pops_ * 23) % 60));
  ++fx->pops_;
}

void HitEffects::GemFlying(const Transform* gem, Color color) {
  HitEffects* fx = scr;
  if (!fx || fx->sparkles.empty() || !gem) return;
  Sparkle* glint = fx->sparkles[static_cast<std::size_t>(fx->glints_) % fx->sparkles.size()];
  glint->Play(gem, color);
  ++fx->glints_;
}

// Only the glint still riding this gem: a later gem may have taken it over.
void HitEffects::GemHome(const Transform* gem) {
  HitEffects* fx = scr;
  if (!fx || !gem) return;
  // The slot given to a gem is not recorded, so the whole pool is searched.
  for (Sparkle* glint : fx->sparkles)
    if (glint->follow == gem) glint->Stop();
}

void HitEffects::BossLanded(Vector3 where, float arenaSize) {
  // The shake and the sound come before the check, so they do not depend on a HitEffects being
  // present.
  ScreenShake::ShakeCamera(0.5f);
  SoundManager::PlaySound(SoundType::Explosion, 0.9f, 0.5f);
  HitEffects* fx = scr;
  if (!fx) return;
  for (std::size_t i = 0; i < fx->slam.size(); ++i) {
    Burst* ring = fx->slam[i];
    ring->transform()->SetPosition(where);
    // For an arena of 10 the first ring ends at 6 and the second at 11, just past the edge.
    ring->endSize = arenaSize * (0.6f + 0.5f * static_cast<float>(i));
    ring->Play();
  }
}

HitEffects* BuildHitEffects(World& world) {
  GameObject* go = world.CreateObject("HitEffects");
  auto* fx = go->AddComponent<HitEffects>();
  fx->deathBursts.reserve(HitEffects::kDeathBursts);
  for (int i = 0; i < HitEffects::kDeathBursts; ++i) fx->deathBursts.push_back(DeathBurst::Build(world, go->tr()));
  fx->sparkles.reserve(HitEffects::kSparkles);
  for (int i = 0; i < HitEffects::kSparkles; ++i) fx->sparkles.push_back(Sparkle::Build(world, go->tr()));
  // The order matters: BossLanded sizes the rings by index, the smaller first.
  fx->slam.push_back(Burst::Build(world, go->tr(), "Slam", 0xFFF2C4, 10.0f, 0.45f));
  fx->slam.push_back(Burst::Build(world, go->tr(), "Slam", 0xFF7A3C, 14.0f, 0.7f));
  return fx;
}

}  // namespace swarmfall

/*
 * Applies the scene-set sibling index once, when the component starts.
 */
#include "services/halvane_cross_promo_helper.h"

#include "engine/game_object.h"

void HalvaneCrossPromoHelper::Start() { gameObject().transform().SetSiblingIndex(SiblingIndex); }

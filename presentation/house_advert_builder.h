#pragma once

namespace engine {
class Scene;
}

namespace lumevard {

class HouseAdvert;

// Builds the full-screen house advert over everything in `scene`, hidden until the advertisement
// network shows one; the advert becomes the network's presenter.
HouseAdvert* BuildHouseAdvert(engine::Scene& scene);

}  // namespace lumevard

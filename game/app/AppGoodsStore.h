#pragma once
// Goods buy through the platform's store, and the platform's sold and restored orders reach the goods grant.
// Made once by App; it sets the goods manager's store and neighbours, the platform's ports and the shop-side
// managers' sources, and takes them back.
#include <memory>

namespace NxGame::GameApp {

class App;

class AppGoodsWiring {
public:
    explicit AppGoodsWiring(App &app);
    ~AppGoodsWiring();
    AppGoodsWiring(const AppGoodsWiring &) = delete;
    AppGoodsWiring &operator=(const AppGoodsWiring &) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace NxGame::GameApp

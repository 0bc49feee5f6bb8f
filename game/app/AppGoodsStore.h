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

    // Paid orders the store restores or hands over before the features have started (step 4 of App.Init)
    // wait, in order, and are delivered here, once, when it ends.
    void DeliverHeldOrders();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace NxGame::GameApp

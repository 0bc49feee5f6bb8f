#include "game/view/render/fastskin/FastSkinMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace AppLogic {

engine::Task<bool> SkeletonAsset::Init(bool /*reset*/, bool /*async*/) const {
    const std::string name = Name;
    const int clips = ClipCount;
    co_await engine::loop::nextFrame();
    if (clips == 0) {
        engine::log(engine::LogLevel::Error, "骨骼 " + name + " 没有动画片段，无法初始化！");
        co_return false;
    }
    co_return true;
}

FastSkinMeshStateHandle::FastSkinMeshStateHandle(FastSkinMesh *mesh) : mesh_(mesh) {}

bool FastSkinMeshStateHandle::IsValid() const {
    return mesh_.get() != nullptr;
}

bool FastSkinMeshStateHandle::PlayAnim(const std::string &clipName, float speed, bool loop, float /*transitionTime*/,
                                       bool reset) const {
    FastSkinMesh *m = mesh_.get();
    if (!m)
        return false;
    const FastSkinClip *clip = m->Find(clipName);
    if (!clip) {
        engine::log(engine::LogLevel::Warning, "FastSkinMesh " + m->gameObject().name + " 没有动画 " + clipName);
        m->current_ = nullptr;
        return false;
    }
    m->Advance();
    if (clip != m->current_ || reset)
        m->played_ = 0;
    m->current_ = clip;
    m->loop_ = loop;
    m->speed_ = speed;
    return true;
}

void FastSkinMeshStateHandle::StopAnim() const {
    if (FastSkinMesh *m = mesh_.get())
        m->current_ = nullptr;
}

bool FastSkinMeshStateHandle::IsAnimEnd() const {
    FastSkinMesh *m = mesh_.get();
    if (!m || !m->current_)
        return true;
    if (m->loop_)
        return false;
    m->Advance();
    return m->played_ >= m->current_->length;
}

float FastSkinMeshStateHandle::PlayAnimSpeed() const {
    FastSkinMesh *m = mesh_.get();
    return m ? m->speed_ : 0;
}

void FastSkinMeshStateHandle::SetPlayAnimSpeed(float speed) const {
    if (FastSkinMesh *m = mesh_.get()) {
        m->Advance();
        m->speed_ = speed;
    }
}

std::string FastSkinMeshStateHandle::CurrentClip() const {
    FastSkinMesh *m = mesh_.get();
    return m && m->current_ ? m->current_->name : std::string();
}

double FastSkinMeshStateHandle::PlayedTime() const {
    FastSkinMesh *m = mesh_.get();
    if (!m || !m->current_)
        return 0;
    m->Advance();
    return m->played_;
}

const FastSkinClip *FastSkinMesh::Find(std::string_view name) const {
    for (const auto &c : clips)
        if (c.name == name)
            return &c;
    return nullptr;
}

void FastSkinMesh::Advance() const {
    const double now = engine::time().time;
    played_ += (now - stamp_) * static_cast<double>(speed_);
    stamp_ = now;
}

engine::Transform *FastSkinMesh::LeftFootTransfrom() const {
    if (!leftFoot_)
        leftFoot_ = FindExportBoneTransform("Toes_L");
    return leftFoot_.get();
}

engine::Transform *FastSkinMesh::RightFootTransfrom() const {
    if (!rightFoot_)
        rightFoot_ = FindExportBoneTransform("Toes_R");
    return rightFoot_.get();
}

engine::Transform *FastSkinMesh::FindExportBoneTransform(std::string_view boneName) const {
    for (engine::Transform *child : transform().children())
        if (child->gameObject().name == boneName)
            return child;
    return nullptr;
}

void RegisterFastSkinTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    if (!r.find("FastSkinMesh"))
        r.add<FastSkinMesh>("FastSkinMesh");
}

} // namespace AppLogic

// Every binary that links the skinned meshes keeps this file, so mesh templates find their type.
extern "C" void hh_game_view_fastskin_register() {
    AppLogic::RegisterFastSkinTypes();
}

namespace {
const bool s_types = (hh_game_view_fastskin_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "skinned mesh types",
                                         &hh_game_view_fastskin_register);
} // namespace

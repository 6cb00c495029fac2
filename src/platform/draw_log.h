// A platform that passes every call on to another and writes down what the
// game drew, frame by frame: picture, cell, position, angle, scale and
// colour of each drawing, and each text. Two runs of one recorded game on
// any two platforms must write the same log.
#pragma once

#include <map>
#include <string>

#include "platform/platform.h"

namespace plat {

class DrawLog final : public Platform {
 public:
  explicit DrawLog(Platform& inner) : p_(inner) {}

  // The log so far, one line a drawing, "flip" after each frame.
  const std::string& Text() const { return text_; }

  std::uint32_t Millisecs() override { return p_.Millisecs(); }
  void SeedRnd(std::uint32_t seed) override { p_.SeedRnd(seed); }
  int Rand(int lo, int hi) override { return p_.Rand(lo, hi); }
  float RndF() override { return p_.RndF(); }
  void AppTitle(const std::string& title) override { p_.AppTitle(title); }
  bool Graphics() override { return p_.Graphics(); }
  void ClsColor(int r, int g, int b) override;
  void Cls() override;
  void SetAlphaBlend() override { p_.SetAlphaBlend(); }
  void SetColor(int r, int g, int b) override;
  void SetRotation(float deg) override;
  void SetScale(float sx, float sy) override;
  void DrawImage(Image img, float x, float y, int frame) override;
  void DrawText(const std::string& text, float x, float y) override;
  void Flip() override;
  Image LoadImage(const std::string& path) override;
  Image LoadAnimImage(const std::string& path, int w, int h, int first,
                      int count) override;
  void MidHandle(Image img) override { p_.MidHandle(img); }
  Sound LoadSound(const std::string& path) override {
    return p_.LoadSound(path);
  }
  Channel PlaySound(Sound snd) override { return p_.PlaySound(snd); }
  bool ChannelPlaying(Channel chn) override { return p_.ChannelPlaying(chn); }
  void StopChannel(Channel chn) override { p_.StopChannel(chn); }
  int MouseX() override { return p_.MouseX(); }
  int MouseY() override { return p_.MouseY(); }
  int MouseHit1() override { return p_.MouseHit1(); }
  FingerAim PressReach() override { return p_.PressReach(); }
  int GetKey() override { return p_.GetKey(); }
  bool KeyDown(int key) override { return p_.KeyDown(key); }
  bool AppTerminate() override { return p_.AppTerminate(); }
  bool PointerJumped(int& x, int& y) override { return p_.PointerJumped(x, y); }
  void FlushMouse() override { p_.FlushMouse(); }
  bool ReducedMotion() override { return p_.ReducedMotion(); }
  std::string Language() override { return p_.Language(); }
  void ShowPointer() override { p_.ShowPointer(); }
  void HidePointer() override { p_.HidePointer(); }
  void MovePointer(int x, int y) override { p_.MovePointer(x, y); }
  void WaitInput(int ms) override { p_.WaitInput(ms); }
  void SetBoxLook(const BoxLook& look) override { p_.SetBoxLook(look); }
  void Notify(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  bool InPage() const override { return p_.InPage(); }

 private:
  // One line of the log: its fields separated by spaces.
  template <class... Field>
  void Line(const Field&... fields);

  Platform& p_;
  // Pictures by name: platforms may number them differently.
  std::map<Image, std::string> names_;
  std::string text_;
  int r_ = 255, g_ = 255, b_ = 255;
  float rot_ = 0, sx_ = 1, sy_ = 1;
};

}  // namespace plat

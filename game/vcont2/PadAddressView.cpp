#include "game/vcont2/PadAddressView.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "game/vcont2/NWInfo.h"
#include "game/vcont2/PadQr.h"
#include "game/vcont2/ScreenParts.h"

namespace vcont2 {

namespace {

// The QR code drawn one picture pixel to one reference pixel: five a module, and room for the
// 37 modules (quiet margin included) of an address with its code.
constexpr int kQrModulePixels = 5;
constexpr float kQrSide = 185;

}  // namespace

PadAddressView* PadAddressView::build(vx::World& world, vx::Object* parent, vx::Vec2 offset) {
  vx::Object* root = world.create("PadAddress", parent);
  root->add<vx::RectLayout>(vx::Vec2{390, 260}, offset);
  auto* view = root->add<PadAddressView>();
  view->TitleText = parts::label(world, root, "PadTitle", "", {380, 30}, {0, -115}, 20);
  vx::Object* qr = world.create("PadQrImage", root);
  qr->add<vx::RectLayout>(vx::Vec2{kQrSide, kQrSide}, vx::Vec2{0, -4});
  view->QrImage = qr->add<vx::Image>("", vx::Color::white());
  view->QrImage->setVisible(false);
  view->AddressText = parts::label(world, root, "PadAddressText", "", {390, 26}, {0, 106}, 17);
  view->AddressText->setColor({0.75f, 0.85f, 1, 1});
  return view;
}

void PadAddressView::show() {
  shown_ = NWInfo::instance ? NWInfo::instance->JoinAddress() : "";
  auto picture = PadQrPicture(shown_, kQrModulePixels);
  if (vx::Label* l = TitleText.get()) l->setText(picture ? "Or scan with a phone's camera" : "");
  if (vx::Label* l = AddressText.get()) l->setText(picture ? shown_ : "");
  vx::Image* image = QrImage.get();
  if (!image) return;
  image->setVisible(picture.has_value());
  if (!picture) return;
  // Each round has its own code, so its own picture: the sprite is named after the address.
  const std::string sprite = "pad-qr " + shown_;
  auto& library = world().service<vx::SpriteLibrary>();
  if (!library.find(sprite)) {
    vx::SpriteSheet sheet;
    sheet.file = sprite;
    sheet.frameWidth = picture->width;
    sheet.frameHeight = picture->height;
    sheet.picture = std::make_shared<const vx::Picture>(std::move(*picture));
    library.add(sprite, std::move(sheet));
  }
  image->setSprite(sprite);
}

}  // namespace vcont2

/*
 * Gets one house picture ready for the screen's orientation and shows it over the game, borrowing
 * sound and time scale while it is up. Awake reads the settings, and Init then picks the image
 * widget and loads its picture; Awake has to come first because it may replace the addresses Init
 * uses. The cached and the downloaded route both end in SetPicture, which raises the imageReady
 * flag that ShowAd and IsAdReady test. StartShow and StopShow form a pair guarded by showing_: one
 * saves the game's sound and time scale, the other restores them and reports to the caller.
 */
#include "ads/OwnAdsProvider.h"

#include <algorithm>
#include <utility>

#include "ads/HouseAdCache.h"
#include "ads/Logger.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/net/UrlOpener.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SettingsAsset.h"

namespace sn {

namespace {

// Only a ratio above 1 counts as landscape, so a square screen uses the vertical picture. Without
// a DeviceInput service the size is taken as 1280 by 720, a ratio of about 1.78 and so landscape.
// The height test keeps a zero height out of the division.
bool IsLandscape(const Engine& engine) {
  const DeviceInput* input = engine.GetService<DeviceInput>();
  const Vec2 screen = input ? input->screenSize() : Vec2{1280, 720};
  return screen.y > 0 && screen.x / screen.y > 1.0f;
}

// A null image is skipped, so a scene may leave either picture unset.
void SetActive(const UiImage* image, bool active) {
  if (image) image->gameObject().SetActive(active);
}

}  // namespace

// The message "ShowAd" is bound to ShowInterstitial, which takes no arguments, because ShowAd
// itself needs a type and a callback.
void OwnAdsProvider::Describe(TypeBuilder<OwnAdsProvider>& t) {
  t.Field("adCanvas", &OwnAdsProvider::adCanvas)
      .Field("imgVertical", &OwnAdsProvider::imgVertical)
      .Field("imgHorizontal", &OwnAdsProvider::imgHorizontal)
      .Field("verticalImageURL", &OwnAdsProvider::verticalImageURL)
      .Field("horizontalImageURL", &OwnAdsProvider::horizontalImageURL)
      .Field("updateImage", &OwnAdsProvider::updateImage)
      .Field("shouldShowBanner", &OwnAdsProvider::shouldShowBanner)
      .Field("gameUrl", &OwnAdsProvider::gameUrl)
      .Field("settingsName", &OwnAdsProvider::settingsName)
      .Field("connectTimeout", &OwnAdsProvider::connectTimeout)
      .Field("downloadTimeout", &OwnAdsProvider::downloadTimeout)
      .Field("maxImageBytes", &OwnAdsProvider::maxImageBytes)
      .Field("imageURL", &OwnAdsProvider::imageURL)
      .Field("orientation", &OwnAdsProvider::orientation)
      .Field("imageReady", &OwnAdsProvider::imageReady)
      .State("isShowing", &OwnAdsProvider::isShowing)
      .Message("Init", &OwnAdsProvider::Init)
      .Message("ShowAd", &OwnAdsProvider::ShowInterstitial)
      .Message("Close", &OwnAdsProvider::Close)
      .Message("GoToUrl", &OwnAdsProvider::GoToUrl);
}

void OwnAdsProvider::Awake() {
  ApplySettings();
}

void OwnAdsProvider::OnDestroy() {
  if (WebDownloader* net = engine().GetService<WebDownloader>()) net->Cancel(download_);
  // Time scale and sound come back; the caller's ad went with the scene, so no report.
  onFinish = nullptr;
  if (showing_) StopShow();
}

// Each value passes its current content as the fallback, so a settings file may name just some of
// them and the scene's values hold for the others. An empty settingsName skips the file without a
// warning.
void OwnAdsProvider::ApplySettings() {
  if (settingsName.empty()) return;
  std::string error;
  const auto settings = SettingsAsset::Load(engine().assets(), settingsName, error);
  if (!settings) {
    Log::Warning("House ads: " + error, ToText());
    return;
  }
  verticalImageURL = settings->GetString("verticalImageURL", verticalImageURL);
  horizontalImageURL = settings->GetString("horizontalImageURL", horizontalImageURL);
  gameUrl = settings->GetString("gameUrl", gameUrl);
  chance = static_cast<float>(settings->GetNumber("chance", chance));
}

// Both pictures are hidden before one is chosen, so the unused one cannot stay visible under the
// canvas. The order matters: img and orientation must be set before Initialize, because
// CacheFileName reads orientation and SetPicture fills img.
void OwnAdsProvider::Init() {
  if (adCanvas) adCanvas->gameObject().SetActive(false);
  SetActive(imgVertical.get(), false);
  SetActive(imgHorizontal.get(), false);
  const bool landscape = IsLandscape(engine());
  img = landscape ? imgHorizontal : imgVertical;
  orientation = landscape ? Orientation::horizontal : Orientation::vertical;
  Initialize(updateImage);
  inited = true;
}

std::string OwnAdsProvider::CacheFileName() const {
  return orientation == Orientation::horizontal ? HouseAdCache::kHorizontalFile
                                                : HouseAdCache::kVerticalFile;
}

// Tries the cache first unless fetchAgain is set, and otherwise starts a download that finishes in
// DownloadEnded. A cache hit returns early, leaving the picture ready as soon as Init ends.
void OwnAdsProvider::Initialize(bool fetchAgain) {
  imageURL = IsLandscape(engine()) ? horizontalImageURL : verticalImageURL;
  const HouseAdCache cache(BuildInfo::Get().persistentDataPath());
  if (!fetchAgain && cache.Has(CacheFileName())) {
    std::string error;
    if (auto picture = cache.Load(CacheFileName(), ImageByteCap(), error)) {
      SetPicture(std::move(picture));
      return;
    }
    // A cached file that does not decode is not shown; a fresh download replaces it.
    Say("Cached picture unusable: " + error);
  }
  // The address was assigned afresh at the top, so running this again does not append the
  // identifier twice. The identifier is joined on directly, so the configured address must end
  // where it belongs, for example in "?id=".
  imageURL += BuildInfo::Get().applicationIdentifier() + "&market=android";
  WebDownloader* net = engine().GetService<WebDownloader>();
  // A missing service is reported through the same path as a failed transfer, with a result made
  // up for the log.
  if (!net) {
    DownloadResult none;
    none.url = imageURL;
    none.error = "no downloader";
    DownloadError(none);
    return;
  }
  // One ticket is kept, so an earlier download is cancelled before its ticket is overwritten;
  // otherwise it could no longer be cancelled in OnDestroy.
  net->Cancel(download_);
  DownloadRequest request;
  request.url = imageURL;
  request.connectTimeoutSeconds = connectTimeout;
  request.totalTimeoutSeconds = downloadTimeout;
  // The stall limit is the shorter of the two timeouts, 10 seconds with the defaults of 10 and 30,
  // so it cannot exceed the limit on the whole download.
  request.stallSeconds = std::min(connectTimeout, downloadTimeout);
  request.maxBytes = ImageByteCap();
  // The callback holds a Ref and tests it, so a result that arrives once the component is gone is
  // ignored.
  download_ =
      net->Start(std::move(request), [self = Ref<OwnAdsProvider>(this)](DownloadResult result) {
        if (self) self->DownloadEnded(std::move(result));
      });
}

// A negative maxImageBytes is raised to 0 before the cast; cast directly, -1 would become the
// largest uint64_t and lift the limit. The default gives 4 * 1024 * 1024 = 4194304 bytes, unless
// the downloader's own ceiling is lower.
uint64_t OwnAdsProvider::ImageByteCap() const {
  return std::min(static_cast<uint64_t>(std::max(maxImageBytes, 0)), WebDownloader::kLargestBody);
}

// The texture's options are set before the widget receives it, since the pointer is moved away in
// that call.
void OwnAdsProvider::SetPicture(std::shared_ptr<Texture> picture) {
  picture->mipmaps = false;
  picture->wrap = TextureWrap::Clamp;
  picture->releasePixelsAfterUpload = true;  // a window keeps the GPU's copy only
  if (img) img->SetSprite(std::move(picture));
  imageReady = true;
}

void OwnAdsProvider::DownloadEnded(DownloadResult result) {
  // The ticket is cleared first, because the download it stood for has ended whichever way the
  // result goes.
  download_ = {};
  if (result.ok) {
    ImageDownloaded(result);
  } else {
    DownloadError(result);
  }
}

void OwnAdsProvider::ImageDownloaded(const DownloadResult& result) {
  Say("Image downloaded!!!!!!!!!!!");
  // Only bytes that decode are cached or shown: a server's error page or a cut-off picture
  // must not replace a good cached one.
  std::string error;
  std::shared_ptr<Texture> picture = Texture::Decode(result.bytes, &error);
  // Decode marks failure by returning the default picture, so the test is on that and not on null.
  // The result is copied to carry the decoder's message into the common error log.
  if (picture->isDefaultPicture()) {
    DownloadResult bad = result;
    bad.error = "not a picture (" + error + ")";
    DownloadError(bad);
    return;
  }
  std::string writePath;
  // The outcome of storing is not consulted: with a full disk the picture is still shown in this
  // run, and just the cached copy is missing.
  StoreFile(result, CacheFileName(), writePath);
  SetPicture(std::move(picture));
}

// Returns whether the file was written. writePath holds the target path on success and is emptied
// on failure.
bool OwnAdsProvider::StoreFile(const DownloadResult& result, const std::string& fname,
                               std::string& writePath) {
  const HouseAdCache cache(BuildInfo::Get().persistentDataPath());
  writePath = cache.PathOf(fname).string();
  Say("Store to " + writePath);
  Say("Write file");
  std::string error;
  if (cache.Store(fname, result.bytes, error)) return true;
  Say("Exception: " + error);
  writePath.clear();
  return false;
}

void OwnAdsProvider::DownloadError(const DownloadResult& result) {
  Say("[OwnAdsProvider.DownloadError]");
  Say("[DownloadError] " + result.url + " failed:" + result.error);
}

// Here chance acts as a switch: 0.2 and 1 both count as ready, while 0 or less turns the ad off.
// The same three conditions guard ShowAd, so the two must change together.
bool OwnAdsProvider::IsAdReady(AdType type) const {
  return type == AdType::interstitial && chance > 0 && imageReady;
}

void OwnAdsProvider::ShowInterstitial() {
  ShowAd(AdType::interstitial, nullptr);
}

void OwnAdsProvider::ShowAd(AdType type, FinishCallback finish) {
  if (!inited) Init();
  if (!inited) return;
  if (chance <= 0 || type != AdType::interstitial || !imageReady) return;
  // The callback is stored after the checks, so a refused request leaves the callback of an ad
  // already on screen in place.
  onFinish = std::move(finish);
  // A repeated call while the ad is up must not save the state again. If the game was paused at
  // time scale 0, a second StartShow would save the ad's own 1 and the pause would be lost on
  // Close.
  if (!showing_) StartShow();
  if (adCanvas) adCanvas->gameObject().SetActive(true);
  SetActive(img.get(), true);
}

void OwnAdsProvider::StartShow() {
  Time& clock = time();
  AudioSystem* audio = engine().GetService<AudioSystem>();
  // Without an AudioSystem the saved values are plain defaults, and StopShow does not apply them
  // unless the service exists by then.
  volume = audio ? audio->volume() : 1.0f;
  audoListenerPause = audio ? audio->paused() : false;
  timeScale = clock.timeScale();
  if (audio) {
    audio->SetVolume(1.0f);
    audio->SetPaused(false);
  }
  clock.SetTimeScale(1.0f);
  showing_ = true;
}

// May be called when no ad is up: the widgets are hidden again, but the showing_ test prevents a
// second restore and report.
void OwnAdsProvider::Close() {
  SetActive(img.get(), false);
  if (adCanvas) adCanvas->gameObject().SetActive(false);
  if (showing_) StopShow();
}

void OwnAdsProvider::StopShow() {
  // Cleared before the callback at the end, so a ShowAd made from inside it runs StartShow again
  // and saves the values restored here.
  showing_ = false;
  if (AudioSystem* audio = engine().GetService<AudioSystem>()) {
    audio->SetVolume(volume);
    audio->SetPaused(audoListenerPause);
  }
  time().SetTimeScale(timeScale);
  // Taken out first: the caller hears of its ad once, and may ask for the next one.
  if (FinishCallback finish = std::exchange(onFinish, nullptr)) finish(true);
}

void OwnAdsProvider::GoToUrl() {
  // The page is opened by a delayed call, so Close hides the ad, restores the game and reports
  // before the browser is asked for.
  Invoke([this] { OpenURL(); }, 0.1f);
  Close();
}

void OwnAdsProvider::OpenURL() {
  if (UrlOpener* opener = engine().GetService<UrlOpener>()) opener->Open(gameUrl);
}

void OwnAdsProvider::Say(const std::string& line) {
  if (Logger* logger = Logger::Instance(engine())) logger->Log(line);
}

}  // namespace sn

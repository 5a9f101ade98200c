// A participant of the official LiveKit SDK for Node, driven by a test through
// JSON lines: commands on stdin, events and answers on stdout (one object a line).
// It shows whether a room of the test server behaves for a real client as it does for ours.
// Options: --colour #rrggbb, the ground of its camera (grey when none); its screen share
// shows the variant the test server gives a synthetic publisher of that colour.
import { createInterface } from 'node:readline';
import { parseArgs } from 'node:util';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import {
  Room, RoomEvent, VideoSource, LocalVideoTrack, VideoFrame, VideoBufferType, AudioSource,
  LocalAudioTrack, AudioFrame, TrackPublishOptions, TrackSource, TrackKind, VideoCodec, VideoStream, AudioStream,
  IceTransportType, ContinualGatheringPolicy, dispose,
} from '@livekit/rtc-node';
import { isColour, screenVariant } from '../src/pattern.js';

// Muting a local track has no wrapper in this SDK version; its native interface has the call.
const dist = path.dirname(fileURLToPath(import.meta.resolve('@livekit/rtc-node')));
const { FfiClient } = await import(path.join(dist, 'ffi_client.js'));
const { LocalTrackMuteRequest } = await import(path.join(dist, 'proto', 'track_pb.js'));

const WIDTH = 640;
const HEIGHT = 360;
const FPS = 30;
const SAMPLE_RATE = 48000;

const { values: options } = parseArgs({ options: { colour: { type: 'string', default: '#5a5a5a' } } });
if (!isColour(options.colour)) {
  console.error(`--colour ${options.colour} is not #rrggbb`);
  process.exit(2);
}
// A whole frame of one colour, copied under every frame drawn.
function groundOf(colour) {
  const pixel = [1, 3, 5].map((i) => parseInt(colour.slice(i, i + 2), 16)).concat(255);
  const ground = new Uint8Array(WIDTH * HEIGHT * 4);
  for (let i = 0; i < ground.length; i += 4) ground.set(pixel, i);
  return ground;
}
const CAMERA_GROUND = groundOf(options.colour);
const SCREEN_GROUND = groundOf(screenVariant(options.colour));

const emit = (object) => process.stdout.write(`${JSON.stringify(object)}\n`);
const room = new Room();
const local = { video: null, audio: null, screen: null, timers: [] };
const received = new Map(); // track sid -> { kind, source, identity, frames, width, height }

const sourceName = (source) =>
  ({ [TrackSource.SOURCE_CAMERA]: 'camera', [TrackSource.SOURCE_MICROPHONE]: 'microphone',
    [TrackSource.SOURCE_SCREENSHARE]: 'screenShare' })[source] ?? 'unknown';

function watchRoom() {
  const on = (event, describe) => room.on(event, (...args) => emit({ event, ...describe(...args) }));
  on(RoomEvent.ParticipantConnected, (p) => ({ identity: p.identity }));
  on(RoomEvent.ParticipantDisconnected, (p) => ({ identity: p.identity }));
  on(RoomEvent.TrackPublished, (pub, p) => ({ identity: p.identity, sid: pub.sid, source: sourceName(pub.source) }));
  on(RoomEvent.TrackUnpublished, (pub, p) => ({ identity: p.identity, sid: pub.sid }));
  on(RoomEvent.TrackMuted, (pub, p) => ({ identity: p.identity, sid: pub.sid }));
  on(RoomEvent.TrackUnmuted, (pub, p) => ({ identity: p.identity, sid: pub.sid }));
  on(RoomEvent.ActiveSpeakersChanged, (speakers) => ({ identities: speakers.map((s) => s.identity) }));
  on(RoomEvent.ParticipantMetadataChanged, (metadata, p) => ({ identity: p.identity, metadata }));
  on(RoomEvent.RoomMetadataChanged, (metadata) => ({ metadata }));
  on(RoomEvent.DataReceived, (payload, p, kind, topic) => ({
    identity: p?.identity ?? null, topic: topic ?? null, payload: Buffer.from(payload).toString(),
  }));
  on(RoomEvent.Reconnecting, () => ({}));
  on(RoomEvent.Reconnected, () => ({}));
  on(RoomEvent.Disconnected, (reason) => ({ reason }));
  room.on(RoomEvent.TrackSubscribed, (track, pub, p) => {
    const entry = {
      kind: track.kind === TrackKind.KIND_VIDEO ? 'video' : 'audio', source: sourceName(pub.source), identity: p.identity, frames: 0,
    };
    received.set(pub.sid, entry);
    emit({ event: RoomEvent.TrackSubscribed, identity: p.identity, sid: pub.sid, kind: entry.kind });
    countFrames(track, entry);
  });
  on(RoomEvent.TrackUnsubscribed, (track, pub, p) => ({ identity: p.identity, sid: pub.sid }));
}

async function countFrames(track, entry) {
  try {
    // Inside: a track the SDK let go before its stream opened is refused at once.
    const stream = entry.kind === 'video' ? new VideoStream(track) : new AudioStream(track, SAMPLE_RATE, 1);
    for await (const item of stream) {
      entry.frames += 1;
      // Told as it comes: a benchmark times the join to it.
      if (entry.frames === 1) emit({ event: 'firstFrame', identity: entry.identity, kind: entry.kind });
      // The loudest sample since the last look: decoded silence stays near 0.
      if (entry.kind === 'audio') {
        for (const sample of item.data) entry.peak = Math.max(entry.peak ?? 0, Math.abs(sample));
      } else if (item.frame) {
        entry.width = item.frame.width;
        entry.height = item.frame.height;
      }
    }
  } catch {
    // the track went
  }
}

// A ground of one colour with a bar moving along its top: the centre shows the colour.
function videoFrame(index, ground) {
  const data = new Uint8Array(ground);
  const bar = (index * 8) % WIDTH;
  for (let y = 0; y < HEIGHT / 6; y += 1) {
    for (let x = bar; x < Math.min(bar + 40, WIDTH); x += 1) data.set([220, 120, 40, 255], (y * WIDTH + x) * 4);
  }
  return new VideoFrame(data, WIDTH, HEIGHT, VideoBufferType.RGBA);
}

// A video track fed at the frame rate until stopped.
async function publishFrames(name, source, ground) {
  const video = new VideoSource(WIDTH, HEIGHT);
  const track = LocalVideoTrack.createVideoTrack(name, video);
  const options = new TrackPublishOptions({
    source, simulcast: false, videoCodec: VideoCodec.VP8,
    videoEncoding: { maxBitrate: 1_700_000n, maxFramerate: FPS },
  });
  const publication = await room.localParticipant.publishTrack(track, options);
  let index = 0;
  const timer = setInterval(() => video.captureFrame(videoFrame(index++, ground)), 1000 / FPS);
  local.timers.push(timer);
  return { track, publication, timer };
}

async function publishVideo() {
  const { track, publication } = await publishFrames('camera', TrackSource.SOURCE_CAMERA, CAMERA_GROUND);
  local.video = track;
  return { sid: publication.sid };
}

async function shareScreen() {
  if (local.screen) throw new Error('the screen is shared already');
  local.screen = await publishFrames('screen', TrackSource.SOURCE_SCREENSHARE, SCREEN_GROUND);
  return { sid: local.screen.publication.sid };
}

async function stopScreenShare() {
  if (!local.screen) throw new Error('no screen is shared');
  const { publication, timer } = local.screen;
  local.screen = null;
  clearInterval(timer);
  await room.localParticipant.unpublishTrack(publication.sid);
  return {};
}

// A loud 440 Hz tone in 10 ms frames: loud enough to make this peer a speaker.
async function publishAudio() {
  const source = new AudioSource(SAMPLE_RATE, 1);
  const track = LocalAudioTrack.createAudioTrack('microphone', source);
  const options = new TrackPublishOptions({ source: TrackSource.SOURCE_MICROPHONE });
  const publication = await room.localParticipant.publishTrack(track, options);
  const perFrame = SAMPLE_RATE / 100;
  let phase = 0;
  local.timers.push(setInterval(() => {
    const samples = new Int16Array(perFrame);
    for (let i = 0; i < perFrame; i += 1) samples[i] = Math.round(16000 * Math.sin((2 * Math.PI * 440 * phase++) / SAMPLE_RATE));
    source.captureFrame(new AudioFrame(samples, SAMPLE_RATE, 1, perFrame)).catch(() => {});
  }, 10));
  local.audio = track;
  return { sid: publication.sid };
}

function mute(kind, muted) {
  const track = local[kind];
  if (!track) throw new Error(`no local ${kind} track`);
  FfiClient.instance.request({
    message: { case: 'localTrackMute', value: new LocalTrackMuteRequest({ trackHandle: track.ffi_handle.handle, mute: muted }) },
  });
  return {};
}

function stats() {
  const tracks = [...received.entries()].map(([sid, entry]) => ({ sid, ...entry }));
  for (const entry of received.values()) entry.peak = 0;
  return { tracks };
}

const commands = {
  async connect({ url, token }) {
    await room.connect(url, token, {
      autoSubscribe: true,
      dynacast: false,
      // Loopback only: no STUN or TURN server at all.
      rtcConfig: { iceServers: [], iceTransportType: IceTransportType.TRANSPORT_ALL,
        continualGatheringPolicy: ContinualGatheringPolicy.GATHER_ONCE },
    });
    return {
      identity: room.localParticipant.identity, others: [...room.remoteParticipants.keys()],
      room: room.name, metadata: room.metadata ?? '', ownMetadata: room.localParticipant.metadata,
    };
  },
  publishVideo,
  publishAudio,
  shareScreen,
  stopScreenShare,
  mute: ({ kind, muted }) => mute(kind, muted),
  async sendData({ payload, topic, destinations = [] }) {
    await room.localParticipant.publishData(Buffer.from(payload), { reliable: true, topic, destination_identities: destinations });
    return {};
  },
  async setMetadata({ metadata }) {
    await room.localParticipant.updateMetadata(metadata);
    return {};
  },
  stats,
  async quit() {
    for (const timer of local.timers) clearInterval(timer);
    await room.disconnect().catch(() => {});
    await dispose();
    process.exit(0);
  },
};

watchRoom();
const lines = createInterface({ input: process.stdin });
lines.on('line', async (line) => {
  let request;
  try {
    request = JSON.parse(line);
  } catch {
    return emit({ id: null, error: 'not JSON' });
  }
  const command = commands[request.command];
  if (!command) return emit({ id: request.id, error: `unknown command ${request.command}` });
  try {
    emit({ id: request.id, result: await command(request) });
  } catch (error) {
    emit({ id: request.id, error: String(error?.message ?? error) });
  }
  return undefined;
});
// The test is gone: leave the room too.
lines.on('close', () => commands.quit());
emit({ event: 'ready' });

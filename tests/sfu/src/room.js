// A room: participants, their tracks, forwarding of media and data between them.
import { DataPacket, SignalTarget } from '@livekit/protocol';
import { MediaStreamTrack, RtpPacket } from 'werift';
import { Participant, newSid } from './participant.js';
import { createPeerConnection, loopbackOnlySdp, candidateIsLoopback, startRestartedIce } from './peers.js';

const AUDIO_LEVEL_URI = 'urn:ietf:params:rtp-hdrext:ssrc-audio-level';
const TRACK_TYPE = { AUDIO: 0, VIDEO: 1 };
const ICE_FAILURE_GRACE_MS = 3000;

// Whether the offer's media section with this mid still sends.
function sendsMid(sdp, mid) {
  const sections = sdp.split(/\r\nm=/);
  const section = sections.find((text) => text.includes(`\r\na=mid:${mid}\r\n`) || text.endsWith(`\r\na=mid:${mid}`));
  if (!section) return false;
  return !/\r\na=(inactive|recvonly)/.test(section) && !/^\w+ 0 /.test(section);
}

// Each subscriber's sender rewrites the header, so each gets its own packet. Its header
// extensions are renumbered from the publisher's negotiation (`uriById`) to the subscriber's:
// the same number may name another extension there (the publisher's audio level in the
// subscriber's mid, and the receiver drops every packet of a stream it cannot place).
function sendCopy(subscription, packet, uriById = {}) {
  try {
    const rtp = RtpPacket.deSerialize(packet);
    const idByUri = new Map((subscription.transceiver.sender.headerExtensions ?? []).map((e) => [e.uri, e.id]));
    rtp.header.extensions = rtp.header.extensions.flatMap((extension) => {
      const id = idByUri.get(uriById[extension.id]);
      return id === undefined ? [] : [{ id, payload: extension.payload }];
    });
    subscription.track.writeRtp(rtp);
  } catch {
    // a packet that does not parse is dropped
  }
}

// What a fault makes of a description the server sends: one without DTLS
// fingerprints (well formed, but no engine may accept it) or no SDP at all.
function spoiled(sdp, form) {
  if (form === 'garbage') return 'this is not a session description';
  return sdp.split('\r\n').filter((line) => !line.startsWith('a=fingerprint:')).join('\r\n');
}

export class Room {
  constructor(name, { log, faults = () => ({}), ping = { pingInterval: 5, pingTimeout: 15 } }) {
    this.name = name;
    this.ping = ping;
    this.sid = newSid('RM');
    this.metadata = '';
    this.createdAt = Date.now();
    this.participants = new Map(); // identity -> Participant
    this.dataLog = [];
    this.nextSyntheticIndex = 0; // picks palette colours
    this.log = log;
    this.faults = faults;
    this.closed = false;
    this.speakerTimer = setInterval(() => this.updateSpeakersFromAudio(), 300);
    this.speakerTimer.unref();
  }

  info() {
    return {
      sid: this.sid,
      name: this.name,
      metadata: this.metadata,
      creationTime: BigInt(Math.floor(this.createdAt / 1000)),
      numParticipants: this.participants.size,
    };
  }

  others(participant) {
    return [...this.participants.values()].filter((p) => p !== participant);
  }

  // Called when a socket with a valid token asks to join.
  // A client that joins with auto_subscribe=0 receives only what it asks for.
  join(grant, socket, autoSubscribe = true) {
    const previous = this.participants.get(grant.identity);
    if (previous) this.remove(previous, 2 /* DUPLICATE_IDENTITY */);
    const participant = new Participant(grant);
    participant.socket = socket;
    participant.autoSubscribe = autoSubscribe;
    this.participants.set(participant.identity, participant);
    this.setUpPublisher(participant);
    this.setUpSubscriber(participant);
    participant.send('join', {
      room: this.info(),
      participant: participant.info(),
      otherParticipants: this.others(participant).map((p) => p.info()),
      serverVersion: '1.0.0',
      iceServers: [],
      subscriberPrimary: false,
      pingInterval: this.ping.pingInterval,
      pingTimeout: this.ping.pingTimeout,
      clientConfiguration: { resumeConnection: 1 /* ENABLED */ },
    });
    this.broadcastUpdate(participant);
    this.negotiateSubscriber(participant);
    for (const other of this.others(participant)) {
      for (const track of other.tracks.values()) this.autoSubscribe(participant, track);
    }
    return participant;
  }

  addSynthetic(grant, tracks) {
    const participant = new Participant(grant, { synthetic: true });
    this.participants.set(participant.identity, participant);
    for (const { type, source, name, pattern } of tracks) {
      const track = this.addPublishedTrack(participant, { type, source, name, muted: false, width: 640, height: 360 });
      track.pattern = pattern;
    }
    this.broadcastUpdate(participant);
    for (const other of this.others(participant)) {
      for (const track of participant.tracks.values()) this.autoSubscribe(other, track);
    }
    return participant;
  }

  addPublishedTrack(participant, request) {
    const sid = newSid('TR');
    const track = {
      sid,
      owner: participant,
      cid: request.cid ?? '',
      remote: null,
      info: {
        sid, type: request.type, name: request.name, muted: request.muted,
        width: request.width, height: request.height, source: request.source,
        mimeType: request.type === TRACK_TYPE.VIDEO ? 'video/VP8' : 'audio/opus',
      },
    };
    participant.tracks.set(sid, track);
    return track;
  }

  broadcastUpdate(participant, { includeSelf = true } = {}) {
    const info = participant.info();
    for (const target of this.participants.values()) {
      if (target !== participant || includeSelf) target.send('update', { participants: [info] });
    }
  }

  setUpPublisher(participant) {
    const pc = createPeerConnection();
    participant.publisher = pc;
    pc.onIceCandidate.subscribe((candidate) => {
      if (!candidate || !candidateIsLoopback(candidate.candidate)) return;
      participant.send('trickle', { candidateInit: JSON.stringify(candidate.toJSON()), target: SignalTarget.PUBLISHER });
    });
    this.dropOnFailure(participant, pc);
    pc.onDataChannel.subscribe((channel) => {
      channel.onMessage.subscribe((data) => this.onData(participant, data));
    });
    // What was sent while a restarted path came up is lost: once it is up,
    // every stream starts again on a key frame.
    pc.iceConnectionStateChange.subscribe((state) => {
      if (state !== 'connected' && state !== 'completed') return;
      for (const track of participant.tracks.values()) this.requestKeyFrame(track);
    });
    pc.onTrack.subscribe((remote) => {
      this.log(`${participant.identity} sends a ${remote.kind} track`);
      // A track unpublished before its media came must not take another's.
      participant.pendingTracks = participant.pendingTracks.filter((p) => participant.tracks.has(p.sid));
      const pending = participant.pendingTracks.findIndex((p) => p.type === (remote.kind === 'video' ? 1 : 0));
      if (pending < 0) return;
      const track = participant.tracks.get(participant.pendingTracks.splice(pending, 1)[0].sid);
      if (!track) return;
      track.remote = remote;
      const transceiver = pc.getTransceivers().find((t) => t.receiver.tracks.includes(remote));
      track.receiver = transceiver?.receiver;
      track.mid = transceiver?.mid;
      remote.onReceiveRtp.subscribe((rtp, extensions) => {
        if (track.info.type === TRACK_TYPE.AUDIO) this.noteAudioLevel(participant, extensions);
        const packet = rtp.serialize();
        for (const other of this.participants.values()) {
          const subscription = other.subscriptions.get(track.sid);
          if (subscription && !other.disabled.has(track.sid)) sendCopy(subscription, packet, pc.extIdUriMap);
        }
      });
      this.requestKeyFrame(track);
    });
  }

  setUpSubscriber(participant) {
    const pc = createPeerConnection();
    participant.subscriber = pc;
    pc.onIceCandidate.subscribe((candidate) => {
      if (!candidate || !candidateIsLoopback(candidate.candidate)) return;
      participant.send('trickle', { candidateInit: JSON.stringify(candidate.toJSON()), target: SignalTarget.SUBSCRIBER });
    });
    this.dropOnFailure(participant, pc);
    participant.subscriberChannels.reliable = pc.createDataChannel('_reliable', { ordered: true });
    participant.subscriberChannels.lossy = pc.createDataChannel('_lossy', { ordered: false, maxRetransmits: 0 });
    // Reliable data sent before the channel opens waits for it (bounded).
    participant.pendingReliable = [];
    participant.subscriberChannels.reliable.stateChanged.subscribe((state) => {
      if (state !== 'open') return;
      for (const bytes of participant.pendingReliable.splice(0)) participant.subscriberChannels.reliable.send(bytes);
    });
    pc.connectionStateChange.subscribe((state) => {
      if (state === 'connected') {
        for (const trackSid of participant.subscriptions.keys()) this.requestKeyFrame(this.findTrack(trackSid));
      }
    });
  }

  // The description as sent, unless a test asked to spoil this kind ('offer' or 'answer').
  outgoingSdp(kind, sdp) {
    const fault = this.faults().unacceptableSdp;
    return fault && fault.to === kind ? spoiled(loopbackOnlySdp(sdp), fault.form) : loopbackOnlySdp(sdp);
  }

  async negotiateSubscriber(participant) {
    if (participant.negotiating) {
      participant.renegotiate = true;
      return;
    }
    participant.negotiating = true;
    try {
      const pc = participant.subscriber;
      const offer = await pc.createOffer();
      await pc.setLocalDescription(offer);
      const midToTrackId = {};
      for (const [trackSid, { transceiver }] of participant.subscriptions) {
        if (transceiver.mid) midToTrackId[transceiver.mid] = trackSid;
      }
      participant.send('offer', { type: 'offer', sdp: this.outgoingSdp('offer', pc.localDescription.sdp), midToTrackId });
    } catch (error) {
      this.log(`subscriber offer for ${participant.identity} failed: ${error.message}`);
      participant.negotiating = false;
    }
  }

  async onSubscriberAnswer(participant, description) {
    try {
      await participant.subscriber.setRemoteDescription({ type: 'answer', sdp: loopbackOnlySdp(description.sdp) });
    } catch (error) {
      this.log(`subscriber answer from ${participant.identity} refused: ${error.message}`);
    }
    participant.negotiating = false;
    // Streams added by this negotiation start with a key frame: publishers that
    // send key frames only when asked would otherwise leave them blank.
    for (const trackSid of participant.subscriptions.keys()) this.requestKeyFrame(this.findTrack(trackSid));
    if (participant.renegotiate) {
      participant.renegotiate = false;
      this.negotiateSubscriber(participant);
    }
  }

  async onPublisherOffer(participant, description) {
    const pc = participant.publisher;
    try {
      // werift gives a new media section the place of an inactive transceiver even while the
      // offer still lists that one (an unpublished track's), and then cannot answer it: a track
      // published after an unpublished one dropped the publisher. Inactive ones are not reused.
      for (const transceiver of pc.getTransceivers()) {
        if (transceiver.currentDirection === 'inactive') transceiver.usedForSender = true;
      }
      await pc.setRemoteDescription({ type: 'offer', sdp: loopbackOnlySdp(description.sdp) });
      this.log(`offer from ${participant.identity}: ${(description.sdp.match(/a=(mid:\S+|inactive|sendonly|sendrecv|recvonly)/g) ?? []).join(' ')}`);
      // A client unpublishes by sending its media section inactive.
      for (const track of [...participant.tracks.values()]) {
        if (track.mid !== undefined && !sendsMid(description.sdp, track.mid)) this.unpublish(participant, track.sid);
      }
      const answer = await pc.createAnswer();
      await pc.setLocalDescription(answer);
      startRestartedIce(pc, this.log);
      participant.send('answer', { type: 'answer', sdp: this.outgoingSdp('answer', pc.localDescription.sdp), id: description.id });
      // A new offer may restart ICE (after a resume): subscribers pick the stream up again on a key frame.
      for (const track of participant.tracks.values()) this.requestKeyFrame(track);
    } catch (error) {
      this.log(`publisher offer from ${participant.identity} refused: ${error.message}`);
      this.remove(participant, 6 /* STATE_MISMATCH */);
    }
  }

  async onTrickle(participant, trickle) {
    let init;
    try {
      init = JSON.parse(trickle.candidateInit);
    } catch {
      return;
    }
    if (!candidateIsLoopback(init?.candidate)) return;
    const pc = trickle.target === SignalTarget.SUBSCRIBER ? participant.subscriber : participant.publisher;
    try {
      await pc.addIceCandidate(init);
    } catch (error) {
      this.log(`candidate from ${participant.identity} refused: ${error.message}`);
    }
  }

  onAddTrack(participant, request) {
    if (!participant.grant.canPublish) return;
    const track = this.addPublishedTrack(participant, request);
    participant.pendingTracks.push({ sid: track.sid, type: request.type });
    participant.send('trackPublished', { cid: request.cid, track: track.info });
    this.broadcastUpdate(participant);
    for (const other of this.others(participant)) this.autoSubscribe(other, track);
  }

  unpublish(participant, trackSid) {
    const track = participant.tracks.get(trackSid);
    if (!track) return;
    participant.tracks.delete(trackSid);
    for (const other of this.others(participant)) this.subscribe(other, track, false);
    participant.send('trackUnpublished', { trackSid });
    this.broadcastUpdate(participant);
  }

  setMuted(participant, trackSid, muted) {
    const track = participant.tracks.get(trackSid);
    if (!track || track.info.muted === muted) return;
    track.info.muted = muted;
    this.broadcastUpdate(participant);
  }

  // Adds or removes a sending transceiver on the subscriber's connection.
  autoSubscribe(subscriber, track) {
    if (subscriber.autoSubscribe !== false) this.subscribe(subscriber, track, true);
  }

  subscribe(subscriber, track, wanted) {
    if (!track || subscriber.synthetic || subscriber === track.owner) return;
    const current = subscriber.subscriptions.get(track.sid);
    if (wanted && (current || !subscriber.grant.canSubscribe)) return;
    if (!wanted && !current) return;
    if (wanted) {
      const kind = track.info.type === TRACK_TYPE.VIDEO ? 'video' : 'audio';
      const streamId = `${track.owner.sid}|${track.sid}`;
      const outgoing = new MediaStreamTrack({ kind, id: track.sid, streamId });
      // Clients find the owner and track of a received stream in its msid.
      const transceiver = subscriber.subscriber.addTransceiver(outgoing, { direction: 'sendonly', streams: [{ id: streamId }] });
      subscriber.subscriptions.set(track.sid, { transceiver, track: outgoing });
      // A receiver that lost a frame asks the publisher for a key frame through us.
      transceiver.sender.onPictureLossIndication.subscribe(() => this.requestKeyFrame(track));
      this.requestKeyFrame(track);
    } else {
      subscriber.subscriptions.delete(track.sid);
      try {
        subscriber.subscriber.removeTrack(current.transceiver.sender);
      } catch (error) {
        this.log(`unsubscribe of ${track.sid} failed: ${error.message}`);
      }
    }
    this.negotiateSubscriber(subscriber);
  }

  // A test picture goes to every subscriber of a synthetic video track that shows it.
  forwardPattern(key, packet) {
    for (const participant of this.participants.values()) {
      if (!participant.synthetic) continue;
      for (const track of participant.tracks.values()) {
        if (track.pattern !== key || track.info.muted) continue;
        for (const other of this.participants.values()) {
          const subscription = other.subscriptions.get(track.sid);
          if (subscription && !other.disabled.has(track.sid)) sendCopy(subscription, packet);
        }
      }
    }
  }

  findTrack(trackSid) {
    for (const participant of this.participants.values()) {
      const track = participant.tracks.get(trackSid);
      if (track) return track;
    }
    return null;
  }

  requestKeyFrame(track) {
    if (track?.receiver && track.remote?.ssrc) track.receiver.sendRtcpPLI(track.remote.ssrc).catch(() => {});
  }

  // Relays a client's data packet; the server, not the sender, says who sent it.
  onData(sender, raw) {
    if (!sender.grant.canPublishData || !Buffer.isBuffer(raw)) return;
    let packet;
    try {
      packet = DataPacket.fromBinary(new Uint8Array(raw));
    } catch {
      return;
    }
    if (packet.value.case !== 'user') return;
    const user = packet.value.value;
    const destinations = user.destinationIdentities.length ? user.destinationIdentities : packet.destinationIdentities;
    this.relayData({
      sender, payload: Buffer.from(user.payload), topic: user.topic, destinations, reliable: packet.kind === 0,
    });
  }

  relayData({ sender = null, payload, topic, destinations = [], reliable = true }) {
    this.dataLog.push({
      sender: sender?.identity ?? null, topic: topic ?? null, destinations, reliable,
      payload: payload.toString('base64'), at: Date.now(),
    });
    const packet = new DataPacket({
      kind: reliable ? 0 : 1,
      participantIdentity: sender?.identity ?? '',
      participantSid: sender?.sid ?? '',
      destinationIdentities: destinations,
      value: {
        case: 'user',
        value: {
          participantSid: sender?.sid ?? '', participantIdentity: sender?.identity ?? '',
          payload: new Uint8Array(payload), topic, destinationIdentities: destinations,
        },
      },
    });
    const bytes = Buffer.from(packet.toBinary());
    for (const target of this.participants.values()) {
      if (target === sender || target.synthetic) continue;
      if (destinations.length && !destinations.includes(target.identity)) continue;
      const channel = reliable ? target.subscriberChannels.reliable : target.subscriberChannels.lossy;
      if (channel?.readyState === 'open') channel.send(bytes);
      else if (reliable && target.pendingReliable.length < 256) target.pendingReliable.push(bytes);
    }
  }

  noteAudioLevel(participant, extensions) {
    const value = extensions?.[AUDIO_LEVEL_URI];
    const dbov = typeof value === 'number' ? value : value?.level;
    if (typeof dbov !== 'number') return;
    // -dBov 0 (loudest) .. 127 (silence), as a 0..1 loudness.
    const level = Math.max(0, 1 - dbov / 60);
    participant.audioLevel = Math.max(level, participant.audioLevel * 0.8);
  }

  updateSpeakersFromAudio() {
    const changed = [];
    for (const participant of this.participants.values()) {
      if (participant.injectedSpeaker !== undefined) continue;
      const speaking = participant.audioLevel > 0.35;
      if (speaking !== participant.speaking) {
        participant.speaking = speaking;
        changed.push({ sid: participant.sid, level: participant.audioLevel, active: speaking });
      }
      participant.audioLevel *= 0.8;
    }
    if (changed.length) this.sendToAll('speakersChanged', { speakers: changed });
  }

  // Test control: these identities speak at these levels; everyone else is quiet.
  injectSpeakers(levels) {
    const speakers = [];
    for (const participant of this.participants.values()) {
      const entry = levels.find((l) => l.identity === participant.identity);
      participant.injectedSpeaker = entry ? entry.level : 0;
      participant.speaking = Boolean(entry);
      speakers.push({ sid: participant.sid, level: entry?.level ?? 0, active: Boolean(entry) });
    }
    this.sendToAll('speakersChanged', { speakers });
  }

  setQuality(participant, quality) {
    participant.quality = quality;
    this.sendToAll('connectionQuality', { updates: [{ participantSid: participant.sid, quality, score: quality }] });
  }

  setRoomMetadata(metadata) {
    this.metadata = metadata;
    this.sendToAll('roomUpdate', { room: this.info() });
  }

  setParticipantMetadata(participant, metadata) {
    participant.metadata = metadata;
    this.broadcastUpdate(participant);
  }

  sendToAll(caseName, value) {
    for (const participant of this.participants.values()) participant.send(caseName, value);
  }

  // Ends a participant's session with a reason it is told.
  remove(participant, reason) {
    if (!this.participants.has(participant.identity) || this.participants.get(participant.identity) !== participant) return;
    participant.send('leave', { canReconnect: false, reason, action: 0 /* DISCONNECT */ });
    this.detach(participant);
    participant.socket?.close(1000, 'removed');
  }

  // A connection whose ICE consent expired (after a hang of this server, say) carries nothing
  // until an ICE restart: the session is dropped and the client asked to join anew, and a resume
  // that comes instead is refused. ICE fails for a moment in a restart too, so only a failure
  // that lasts counts.
  dropOnFailure(participant, pc) {
    pc.iceConnectionStateChange.subscribe((state) => {
      if (state !== 'failed') return;
      setTimeout(() => {
        if (pc.iceConnectionState !== 'failed' || this.participants.get(participant.identity) !== participant) return;
        this.log(`${participant.identity}: ICE failed for good, asking for a full rejoin`);
        participant.send('leave', { canReconnect: true, reason: 0, action: 2 /* RECONNECT */ });
        this.detach(participant);
        participant.socket?.close(1000, 'transport failed');
      }, ICE_FAILURE_GRACE_MS).unref();
    });
  }

  // The participant is gone: others stop receiving it.
  detach(participant) {
    if (this.participants.get(participant.identity) !== participant) return;
    this.participants.delete(participant.identity);
    clearTimeout(participant.graceTimer);
    for (const other of this.participants.values()) {
      for (const track of participant.tracks.values()) this.subscribe(other, track, false);
      other.send('update', { participants: [{ ...participant.info(), state: 3 /* DISCONNECTED */, tracks: [] }] });
    }
    participant.publisher?.close().catch(() => {});
    participant.subscriber?.close().catch(() => {});
  }

  close(reason) {
    for (const participant of [...this.participants.values()]) this.remove(participant, reason);
    this.closed = true;
    clearInterval(this.speakerTimer);
  }
}

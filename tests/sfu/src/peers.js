// Peer connections that stay on loopback: no STUN server, only 127.0.0.1
// candidates, and only loopback candidate pairs.
import {
  RTCPeerConnection, useVP8, useOPUS, useNACK, usePLI, useAudioLevelIndication, useSdesMid,
} from 'werift';

const isLoopback = (address) => typeof address === 'string' && address.startsWith('127.');

export function createPeerConnection() {
  return new RTCPeerConnection({
    iceServers: [],
    iceUseIpv6: false,
    iceAdditionalHostAddresses: ['127.0.0.1'],
    iceInterfaceAddresses: { udp4: '127.0.0.1' },
    iceFilterCandidatePair: (pair) =>
      isLoopback(pair.localCandidate?.host) && isLoopback(pair.remoteCandidate?.host),
    bundlePolicy: 'max-compat',
    codecs: {
      video: [useVP8({ rtcpFeedback: [useNACK(), usePLI()] })],
      audio: [useOPUS()],
    },
    headerExtensions: {
      audio: [useSdesMid(), useAudioLevelIndication()],
      video: [useSdesMid()],
    },
  });
}

// Drops every candidate line that is not on loopback.
export function loopbackOnlySdp(sdp) {
  return sdp
    .split('\r\n')
    .filter((line) => !line.startsWith('a=candidate:') || / 127\.\d+\.\d+\.\d+ /.test(line))
    .join('\r\n');
}

export function candidateIsLoopback(candidateLine) {
  return / 127\.\d+\.\d+\.\d+ /.test(candidateLine ?? '');
}

// werift connects an ICE transport only while its DTLS is down, so after a
// client's ICE restart (its resume) the new checks wait forever: the client's
// media still arrives, but nothing (picture-loss requests, reports) can go back.
export function startRestartedIce(pc, log) {
  for (const dtls of pc.dtlsTransports) {
    const ice = dtls.iceTransport;
    if (dtls.state === 'connected' && !ice.connection.nominated && !ice.waitStart && ice.state !== 'closed') {
      ice.start().catch((error) => log(`restarted ICE did not connect: ${error.message}`));
    }
  }
}

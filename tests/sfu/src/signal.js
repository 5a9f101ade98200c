// Signalling frames: protobuf SignalRequest in, SignalResponse out.
import { SignalRequest, SignalResponse } from '@livekit/protocol';

export const MAX_FRAME_BYTES = 1 << 20;

export function decodeRequest(data) {
  if (!Buffer.isBuffer(data) || data.length > MAX_FRAME_BYTES) return null;
  try {
    return SignalRequest.fromBinary(new Uint8Array(data));
  } catch {
    return null;
  }
}

export function encodeResponse(caseName, value) {
  return Buffer.from(new SignalResponse({ message: { case: caseName, value } }).toBinary());
}
